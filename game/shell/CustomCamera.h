#pragma once

#include "engine/animation/HumanBone.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "game/framework/ScriptBase.h"
#include "game/shell/CustomCameraParameters.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class Transform;
class VirtualCamera;
}  // namespace engine

namespace game {

// Asks for close-up shots: each call only raises SetCardUnlockCamera; CustomCameraFunctions runs
// the shot.
class CustomCamera {
public:
    static void SetCamera(engine::Transform* target, glm::vec3 lookAtOffset,
                          float targetFOV = 45.0f, float setDuration = 1.5f,
                          float unsetDuration = 0.0f, engine::VirtualCamera* customVCam = nullptr,
                          glm::vec3 customPosition = glm::vec3(0.0f), bool forced = false);
    static void SetCamera(engine::HumanBone target, glm::vec3 lookAtOffset, float targetFOV = 45.0f,
                          float setDuration = 1.5f, float unsetDuration = 0.0f,
                          engine::VirtualCamera* customVCam = nullptr,
                          glm::vec3 customPosition = glm::vec3(0.0f), bool forced = false);
    // Shakes go through SetCardUnlockNoise; this one does nothing.
    static void SetNoise(float amplitudeGain, float frequencyGain, float duration);
};

// On the level scene's close-up virtual camera: turns a camera from where the scene camera
// stands to the request's target, zooms it to the field of view and makes it live, then after
// the shot releases it to priority 0. It also applies camera shakes.
class CustomCameraFunctions : public ScriptBase {
public:
    using CustomCameraParameters = game::CustomCameraParameters;
    enum class TargetType { HumanBodyBone = 0, Transform = 1, Fixed = 2 };

    // Scene values
    TargetType targetType = TargetType::Fixed;
    engine::HumanBone trackBone = engine::HumanBone::Head;
    engine::Ref<engine::Transform> trackTransform;

    static constexpr float kSetEaseOvershoot = 2.0f;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;

private:
    void Set(const Payload& payload);
    void SetNoise(const Payload& payload);
    engine::Routine PlaceBehindPlayer();
    engine::Routine Release(float delay);

    engine::Ref<engine::VirtualCamera> vCam;
    engine::Ref<engine::Transform> sceneCameraTransform;
    engine::Ref<engine::Transform> player;
    engine::RoutineHandle release_;
    // Every camera the running chain of requests made live, and whether any of them hid the
    // cards: the chain's last release frees them all.
    std::vector<engine::Ref<engine::VirtualCamera>> raised_;
    bool hiddenByThis = false;
};

// Binds the virtual camera on its object to the player: follow and, if asked, look at.
class CameraTargetSetter : public engine::Component {
public:
    // Scene values
    std::string targetTag = "Player";
    bool setFollow = true;
    bool setLookAt = false;

protected:
    void OnStart() override;
};

}  // namespace game
