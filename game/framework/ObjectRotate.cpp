/*
 * Turns a pointer drag into a limited target rotation for a rigid body. RotateBegin records the
 * drag's world point, each Rotate turns the movement since the last point into new target angles,
 * and the physics step moves the body to them. The target angles are the only link between the
 * touch events and the physics step.
 */
#include "game/framework/ObjectRotate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsStep.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rendering/Camera.h"

#include <algorithm>

namespace game {

void ObjectRotate::OnCreate() {
    engine::PhysicsStep::OnFixedStep(*this, [this] { FixedStep(); });
}

void ObjectRotate::OnStart() {
    rotateRB = GetComponent<engine::Rigidbody>();
    rotateTransform = &transform();
    mainCam = engine::Camera::main();
}

void ObjectRotate::OnEnable() {
    AddEvent<&ObjectRotate::RotateBegin>(EventName::TouchBegin);
    AddEvent<&ObjectRotate::Rotate>(EventName::TouchHold);
    AddEvent<&ObjectRotate::DisableThis>(disableOn);
}

glm::vec3 ObjectRotate::GetWorldPointFromScreen() const {
    if (!rotateTransform || !mainCam) return glm::vec3(0.0f);
    const glm::vec3 pointer = engine::Input::mousePosition();
    // Using the object's distance as depth makes the drag measure movement about where the object
    // is, not at the camera.
    const float depth = glm::distance(mainCam->transform().position(), rotateTransform->position());
    return mainCam->ScreenToWorldPoint({pointer.x, pointer.y, depth});
}

void ObjectRotate::RotateBegin() {
    currentPos = GetWorldPointFromScreen();
}

void ObjectRotate::Rotate() {
    const glm::vec3 p = GetWorldPointFromScreen();
    const glm::vec3 delta = p - currentPos;
    // Moving the reference on makes each delta cover one call, not the whole drag.
    currentPos = p;
    const glm::vec3 vertical = useForwardForVerticalAxis ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const float speed = rotateSpeed * engine::Time::deltaTime();
    // With a speed of 1000 and a frame of 0.02 s, a sideways move of 0.05 units gives 1000 * 0.02
    // * 0.05 = 1 degree.
    const float h = speed * glm::dot(delta, glm::vec3(1, 0, 0));
    glm::vec3 step(speed * glm::dot(delta, vertical), 0.0f, 0.0f);
    (rotateWithZ ? step.z : step.y) = -h;
    // Shortens the step but keeps its direction: (3, 4, 0) has length 5 and becomes (1.5, 2, 0) at
    // a limit of 2.5.
    if (glm::length(step) > maxSpeed) step = glm::normalize(step) * maxSpeed;
    glm::vec3 angles = transform().eulerAngles() + step;
    // Brings angles into a signed range before clamping. Otherwise 350 degrees, which is -10,
    // would be clamped to the positive limit.
    for (int axis = 0; axis < 3; ++axis)
        if (angles[axis] > 180.0f) angles[axis] -= 360.0f;
    angles.x = std::clamp(angles.x, -verticalLimit, verticalLimit);
    angles.y = std::clamp(angles.y, -horizontalLimit, horizontalLimit);
    angles.z = std::clamp(angles.z, -horizontalLimit, horizontalLimit);
    targetAngles_ = angles;
}

void ObjectRotate::FixedStep() {
    if (rotateRB) rotateRB->MoveRotation(engine::EulerToQuat(targetAngles_));
}

}  // namespace game
