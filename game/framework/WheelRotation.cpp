/*
 * Turns up to two wheel transforms to match how fast the object moves. Speed comes from the
 * followed rigidbody or, without one, from the change in position since the last active update.
 * Events can switch the turning on and off.
 */
#include "game/framework/WheelRotation.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

#include <glm/gtc/quaternion.hpp>

namespace game {
namespace {

void Spin(engine::Transform& wheel, float degrees) {
    wheel.SetLocalRotation(wheel.localRotation() *
                           glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
}

}  // namespace

void WheelRotation::OnStart() {
    previousPosition = transform().position();
    // With no activating events the wheels turn from the start, and the deactivating events are
    // not subscribed either.
    if (activateOn.empty()) {
        isActive_ = true;
        return;
    }
    for (EventName name : activateOn) AddEvent<&WheelRotation::Activate>(name);
    for (EventName name : deactivateOn) AddEvent<&WheelRotation::Deactivate>(name);
}

void WheelRotation::OnUpdate() {
    const float dt = engine::Time::deltaTime();
    // A zero time step would divide by zero below.
    if (!isActive_ || dt == 0.0f) return;
    glm::vec3 velocity;
    if (followRigidbody) {
        velocity = followRigidbody->velocity;
    } else {
        velocity = (transform().position() - previousPosition) / dt;
        previousPosition = transform().position();
    }
    // A wheel without a radius does not turn.
    if (wheelRadius == 0.0f) return;
    const float forward = transform().InverseTransformDirection(velocity).z < 0.0f ? -1.0f : 1.0f;
    // Distance over radius is the angle in radians: speed 2 for 0.02 s at radius 0.5 gives 0.08,
    // about 4.6 degrees, negative when moving forward.
    const float angle = -forward * glm::length(velocity) * dt / wheelRadius * 57.29578f;
    if (leftWheel) Spin(*leftWheel, angle);
    if (rightWheel) Spin(*rightWheel, angle);
}

}  // namespace game
