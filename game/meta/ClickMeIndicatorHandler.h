#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"
#include "engine/tween/TweenHandle.h"
#include "game/framework/ScriptBase.h"

namespace engine {
class GameObject;
class SphereCollider;
}  // namespace engine

namespace game {

class ClickableObjects;

// The "use me" sign of a usable object: it grows in while the player stands within reach and
// shrinks away when the player leaves or starts an activity.
class ClickMeIndicatorHandler : public ScriptBase, public engine::TriggerReceiver {
public:
    engine::Ref<engine::GameObject> ClickMeIndicator;

    static constexpr float kScaleTime = 0.2f;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    bool isShown() const { return shown_; }

protected:
    void OnEnable() override;
    void OnStart() override;

private:
    void Show();
    void Hide();
    void Scale(float to, bool growing);
    void OnMiniGameStopped(ClickableObjects* activity);
    void OnEnableJoystick();

    engine::Ref<engine::SphereCollider> _collider;
    engine::TweenHandle _tweenClickMeIndicator;
    bool shown_ = false;
};

}  // namespace game
