#pragma once

#include <glm/glm.hpp>

#include <functional>

namespace engine {

class Component;
class Rigidbody;

// The physics step, run at a fixed rate of scaled time before the frame's updates (as many steps
// as the frame's time holds). Each step runs the fixed-step work of active, enabled components,
// then moves and turns every non-kinematic body by its velocity and angular velocity (the forces
// given since the last step, gravity for bodies that use it and drag applied first, the frozen
// axes held still, the spin kept within its maximum), then
// reports the contacts that begin between a body's sphere and other solid colliders to the
// collision receivers on both objects. Bodies of other shapes report no contacts. A free body
// with a collider of its own rests on the solid collider beneath it: it lands on a top surface
// it falls onto and steps up ledges lower than kStepHeight. Then the triggers: every collider of
// a body's own object that begins or stops touching another object's trigger is reported to the
// trigger receivers on both objects; a pair ends silently when either side stops taking part
// (disabled, inactive, destroyed) and begins again when it is back. The step runs only once
// something has asked for it.
class PhysicsStep {
public:
    static constexpr float kDefaultFixedDeltaTime = 0.02f;
    static constexpr float kStepHeight = 0.3f;

    // Starts the step if nothing has asked for it yet (contacts are reported from then on).
    static void Require();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static glm::vec3 gravity();  // (0, -9.81, 0) at start
    static void SetGravity(const glm::vec3& gravity);

    // Work for every step while owner is active and enabled; it goes with its owner. The id
    // removes it.
    static int OnFixedStep(Component& owner, std::function<void()> work);
    static void Remove(int id);
};

}  // namespace engine
