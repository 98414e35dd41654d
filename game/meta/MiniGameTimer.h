#pragma once

#include "engine/core/Ref.h"
#include "game/framework/ScriptBase.h"

#include <glm/glm.hpp>

namespace engine {
class Camera;
class Text;
class Transform;
}  // namespace engine

namespace game {

class ClickableObjects;

// The seconds of the running home activity, floating over its object; every whole step it
// reports the time used to the achievements.
class MiniGameTimer : public ScriptBase {
public:
    // Scene values
    float _timerStep = 1.0f;

    static constexpr const char* kTemplate = "MiniGameTimer";
    static constexpr float kScaleTime = 0.3f;
    static constexpr float kOvershoot = 1.2f;
    static constexpr float kRaise = 0.02f;  // of the screen height

    static MiniGameTimer* Instance();
    glm::vec3 CurrentTextPos() const;
    bool isTimerActive() const { return _isTimerActive; }
    engine::Text* timerText() const { return _timerText.Get(); }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    void StartTimer(ClickableObjects* activity);
    void StopTimer(ClickableObjects* activity);
    void Place();

    engine::Ref<engine::Text> _timerText;
    engine::Ref<engine::Transform> _targetTransform;
    engine::Ref<engine::Camera> _sceneCamera;
    engine::Ref<ClickableObjects> _activeMiniGame;
    bool _isTimerActive = false;
    float _timerStartTime = 0.0f;
    float _cacheTimer = 0.0f;
    int _cacheStep = 0;
    int _lastStep = 0;
    glm::vec3 _targetPos{0.0f};
};

}  // namespace game
