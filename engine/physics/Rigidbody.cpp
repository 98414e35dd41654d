/*
 * Turns forces, torques and explosions into changes of a body's velocities, and puts the body on
 * the step's list while it is enabled. Lasting pushes are summed as pending accelerations until
 * the step calls ApplyPendingForces, while the other modes change the velocities at once.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/BodyList.h"

namespace engine {

void Rigidbody::OnEnable() {
    BodyList::Add(*this);
}

void Rigidbody::OnDisable() {
    BodyList::Remove(*this);
}

glm::vec3 Rigidbody::Scaled(const glm::vec3& amount, ForceMode mode) const {
    const bool byMass = mode == ForceMode::Force || mode == ForceMode::Impulse;
    if (!byMass) return amount;
    // A body with no positive mass ignores the modes that depend on mass, which also avoids
    // dividing by zero.
    return mass > 0.0f ? amount / mass : glm::vec3(0.0f);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (isKinematic) return;
    const glm::vec3 amount = Scaled(force, mode);
    // A Force of 10 on mass 2 leaves 5 pending, which a step of 0.02 s turns into 0.1 of speed. An
    // Impulse of 10 adds 5 right away.
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        pendingAcceleration_ += amount;
    else
        velocity += amount;
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (isKinematic) return;
    const glm::vec3 amount = Scaled(torque, mode);
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        pendingAngularAcceleration_ += amount;
    else
        angularVelocity += amount;
}

void Rigidbody::AddExplosionForce(float explosionForce, const glm::vec3& explosionPosition,
                                  float explosionRadius, float upwardsModifier, ForceMode mode) {
    // Lowering the centre tilts the push upwards. The distance, and so the range and falloff, is
    // measured from the lowered point as well.
    const glm::vec3 centre = explosionPosition - glm::vec3(0.0f, upwardsModifier, 0.0f);
    const glm::vec3 away = position() - centre;
    const float distance = glm::length(away);
    if (explosionRadius > 0.0f && distance > explosionRadius) return;
    // The push fades evenly to nothing at the radius: at distance 2 of 8 it keeps 0.75. A radius
    // of zero or less means no limit and no fading.
    const float falloff = explosionRadius > 0.0f ? 1.0f - distance / explosionRadius : 1.0f;
    // At the centre itself there is no direction to push in, so the body goes straight up.
    const glm::vec3 direction = distance > 1e-5f ? away / distance : glm::vec3(0.0f, 1.0f, 0.0f);
    AddForce(direction * explosionForce * falloff, mode);
}

void Rigidbody::ApplyPendingForces(float dt) {
    velocity += pendingAcceleration_ * dt;
    angularVelocity += pendingAngularAcceleration_ * dt;
    // Cleared once used, so a push counts for one step even when the frame runs several.
    pendingAcceleration_ = glm::vec3(0.0f);
    pendingAngularAcceleration_ = glm::vec3(0.0f);
}

// Copies the present velocities along with the settings, but not the pending accelerations, which
// stay with each body.
void Rigidbody::CopySettingsFrom(const Rigidbody& from) {
    useGravity = from.useGravity;
    isKinematic = from.isKinematic;
    mass = from.mass;
    drag = from.drag;
    angularDrag = from.angularDrag;
    constraints = from.constraints;
    velocity = from.velocity;
    angularVelocity = from.angularVelocity;
    sleepThreshold = from.sleepThreshold;
    maxAngularVelocity = from.maxAngularVelocity;
    maxDepenetrationVelocity = from.maxDepenetrationVelocity;
    collisionDetectionMode = from.collisionDetectionMode;
    interpolation = from.interpolation;
    solverIterations = from.solverIterations;
    solverVelocityIterations = from.solverVelocityIterations;
}

}  // namespace engine
