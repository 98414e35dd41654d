#pragma once

#include "engine/core/Ref.h"
#include "game/framework/EventName.h"
#include "game/framework/ScriptBase.h"

#include <glm/glm.hpp>

namespace engine {
class Camera;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

// Turns its rigid body by dragging a finger across it, within limits.
class ObjectRotate : public ScriptBase {
public:
    // Scene values
    float rotateSpeed = 1000.0f;
    bool rotateWithZ = false;
    float verticalLimit = 180.0f;    // degrees
    float horizontalLimit = 180.0f;  // degrees
    bool useForwardForVerticalAxis = false;
    float maxSpeed = 2.5f;  // degrees a step
    EventName disableOn = EventName::TouchBegin;

    const glm::vec3& targetAngles() const { return targetAngles_; }

    void RotateBegin();
    void Rotate();
    void DisableThis() { SetEnabled(false); }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;

private:
    glm::vec3 GetWorldPointFromScreen() const;
    void FixedStep();

    engine::Ref<engine::Transform> rotateTransform;
    engine::Ref<engine::Rigidbody> rotateRB;
    engine::Ref<engine::Camera> mainCam;
    glm::vec3 currentPos{0.0f};
    glm::vec3 targetAngles_{0.0f};
};

}  // namespace game
