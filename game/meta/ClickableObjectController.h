#pragma once

#include "engine/core/Ref.h"
#include "game/framework/ScriptBase.h"

#include <glm/glm.hpp>

namespace engine {
class Animator;
}

namespace game {

class ClickableObjects;

// Ends the player's home activity: when the player walks off with the joystick, or taps the
// world where nothing usable is.
class ClickableObjectController : public ScriptBase {
public:
    static constexpr float kMovedAway = 0.1f;  // |dx| + |dz|

    // From the player's decision to use an object until its activity is stopped.
    static bool IsAnyClickableObjectUsingByPlayer();
    static void SetIsAnyClickableObjectUsingByPlayer(bool value);

    ClickableObjects* clickableObjectUsingByPlayer() const {
        return _clickableObjectUsingByPlayer.Get();
    }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;

private:
    void OnEnableJoystick();
    void OnDisableJoystick() { _isJoystickEnabled = false; }
    void OnClickableObjectClicked(const Payload& payload);
    void OnTouchBegin(int fingerId);
    void OnMiniGameStopped(ClickableObjects* activity);
    void Stop();
    glm::vec3 PlayerPosition() const;

    bool _isJoystickEnabled = false;
    engine::Ref<engine::Animator> _characterAnimator;
    glm::vec3 _posWhenJoystickEnabled{0.0f};
    engine::Ref<ClickableObjects> _clickableObjectUsingByPlayer;
};

}  // namespace game
