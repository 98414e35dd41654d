#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

#include <glm/glm.hpp>

namespace engine {

// Which axes of a body the simulation may not move or turn (bit flags).
enum RigidbodyConstraints : unsigned {
    RigidbodyConstraintsNone = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
};

// How a force given to a body is read: a force (over the next step, by mass), an acceleration
// (over the next step), an impulse (at once, by mass) or a velocity change (at once).
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

enum class CollisionDetectionMode {
    Discrete,
    Continuous,
    ContinuousDynamic,
    ContinuousSpeculative
};
enum class RigidbodyInterpolation { None, Interpolate, Extrapolate };

// A body's motion state and settings. The physics step (PhysicsStep) moves and turns the free
// ones; there is no contact solver, so the settings it does not read are kept for the game.
class Rigidbody final : public Component {
public:
    glm::vec3 velocity{0.0f};
    glm::vec3 angularVelocity{0.0f};  // radians per second, in the world
    bool isKinematic = false;
    bool useGravity = true;
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    unsigned constraints = RigidbodyConstraintsNone;
    float sleepThreshold = 0.005f;
    float maxAngularVelocity = 7.0f;
    float maxDepenetrationVelocity = 1e32f;
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;
    int solverIterations = 6;
    int solverVelocityIterations = 1;

    glm::vec3 position() const { return transform().position(); }
    glm::quat rotation() const { return transform().rotation(); }
    // Moves the body to a pose (kinematic bodies are driven this way).
    void MovePosition(const glm::vec3& p) { transform().SetPosition(p); }
    void MoveRotation(const glm::quat& r) { transform().SetRotation(r); }

    // Kinematic bodies take no forces. A body without mass takes no force or impulse.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    // A push away from the centre, falling off linearly to nothing at the radius (a radius of 0
    // or less does not fall off); a body at the centre is pushed up. The upwards modifier lowers
    // the centre, so the push lifts the body.
    void AddExplosionForce(float explosionForce, const glm::vec3& explosionPosition,
                           float explosionRadius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);
    // Takes every setting and the motion of another body (not its pose).
    void CopySettingsFrom(const Rigidbody& from);

    // What the forces and accelerations given since the last step add over a step of dt, then
    // forgets them (the physics step's part).
    void ApplyPendingForces(float dt);

private:
    void OnEnable() override;
    void OnDisable() override;
    glm::vec3 Scaled(const glm::vec3& amount, ForceMode mode) const;

    glm::vec3 pendingAcceleration_{0.0f};
    glm::vec3 pendingAngularAcceleration_{0.0f};
};

}  // namespace engine
