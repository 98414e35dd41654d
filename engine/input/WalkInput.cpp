/*
 * Each update turns the stick's vector into an animator value, a step on the ground plane and a
 * facing. The step passes through Unblocked, which uses the ray test in Blocked to keep it, reduce
 * it to one axis or drop it. Jump works apart from this, through the rigid body's velocity.
 */
#include "engine/input/WalkInput.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace engine {

void WalkInput::OnUpdate() {
    // Capped so a diagonal isn't faster: (1, 1) has length 1.41 but counts as 1.
    const float strength = std::min(glm::length(move), 1.0f);
    if (Animator* animator = gameObject().GetComponentInChildren<Animator>())
        animator->SetFloat("Speed", strength);
    // Comes after the animator is set, so letting go of the stick brings "Speed" down to 0; it
    // also keeps a zero vector out of normalize.
    if (strength < 1e-4f) return;
    const glm::vec3 direction = glm::normalize(glm::vec3(move.x, 0.0f, move.y));
    transform().Translate(Unblocked(direction * (speed * strength * Time::deltaTime())));
    // The facing follows the stick even when the step was blocked or turned along a wall.
    transform().SetRotation(glm::quatLookAtLH(direction, glm::vec3(0, 1, 0)));
}

void WalkInput::Jump() {
    auto* body = GetComponent<Rigidbody>();
    if (!body || body->isKinematic) return;
    body->velocity.y = jumpSpeed;
}

glm::vec3 WalkInput::Unblocked(const glm::vec3& step) const {
    if (!Blocked(step)) return step;
    // Along the wall: the larger of the two axis parts that is free.
    const glm::vec3 alongX(step.x, 0.0f, 0.0f);
    const glm::vec3 alongZ(0.0f, 0.0f, step.z);
    // A step of (0.03, 0, 0.01) tries x first, then z.
    const bool xFirst = std::abs(step.x) >= std::abs(step.z);
    for (const glm::vec3& part : {xFirst ? alongX : alongZ, xFirst ? alongZ : alongX})
        if (glm::length(part) > 1e-6f && !Blocked(part)) return part;
    return glm::vec3(0.0f);
}

bool WalkInput::Blocked(const glm::vec3& step) const {
    const float length = glm::length(step);
    if (length < 1e-6f) return false;
    const Ray ahead{transform().position() + glm::vec3(0.0f, kneeHeight, 0.0f), step / length};
    // All hits are needed, since the nearest may be the walker's own collider with a wall behind
    // it.
    for (const RaycastHit& hit : Physics::RaycastAll(ahead, length + reach, Physics::AllLayers,
                                                     QueryTriggerInteraction::Ignore)) {
        // Climbs from the hit collider to its ancestors: meeting this transform means it is part
        // of the walker, running out of parents means it is an obstacle.
        const Transform* node = &hit.collider->transform();
        while (node && node != &transform()) node = node->parent();
        if (!node) return true;
    }
    return false;
}

}  // namespace engine
