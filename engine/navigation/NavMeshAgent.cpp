/*
 * Moves an agent in a straight line towards its destination, a bounded step per update. Positions
 * are worked out at the ground point, and baseOffset is taken off when reading the transform and
 * added back when writing it. SetDestination starts a walk, OnUpdate carries it on, and ResetPath
 * or Warp drops it.
 */
#include "engine/navigation/NavMeshAgent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <glm/gtc/quaternion.hpp>

namespace engine {

glm::vec3 NavMeshAgent::nextPosition() const {
    return transform().position() - glm::vec3(0.0f, baseOffset, 0.0f);
}

float NavMeshAgent::remainingDistance() const {
    return glm::length(destination_ - nextPosition());
}

void NavMeshAgent::OnEnable() {
    // The destination becomes the standing point, so remainingDistance starts at 0 and an earlier
    // walk isn't resumed.
    destination_ = nextPosition();
    hasPath_ = false;
    velocity_ = glm::vec3(0.0f);
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    if (!isOnNavMesh()) {
        Log::Error(
            "SetDestination can only be called on an active agent that has been placed on "
            "a NavMesh ('{}')",
            gameObject().name());
        return false;
    }
    destination_ = target;
    hasPath_ = true;
    return true;
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
    transform().SetPosition(position + glm::vec3(0.0f, baseOffset, 0.0f));
    // Must follow the move, because ResetPath takes the new ground point as the destination.
    ResetPath();
    return true;
}

void NavMeshAgent::ResetPath() {
    destination_ = nextPosition();
    hasPath_ = false;
    velocity_ = glm::vec3(0.0f);
}

void NavMeshAgent::OnUpdate() {
    // Zeroed first, so each early return below leaves an agent that didn't move with no velocity.
    velocity_ = glm::vec3(0.0f);
    if (!hasPath_ || isStopped) return;
    const float dt = Time::deltaTime();
    if (dt <= 0.0f) return;
    const glm::vec3 from = nextPosition();
    const glm::vec3 toGo = destination_ - from;
    const float distance = glm::length(toGo);
    // The path is kept on arrival, so an agent pushed out of range walks back.
    if (distance <= stoppingDistance) return;
    // Never steps past the stopping distance: at speed 3.5, dt 0.1 and stoppingDistance 1, an
    // agent 5 away moves 0.35, but one 1.2 away moves only 0.2.
    const float step = std::min(speed * dt, distance - stoppingDistance);
    if (step <= 0.0f) return;
    const glm::vec3 direction = toGo / distance;
    // The last step lands exactly, so a walk ends at its point and not a rounding short of it.
    const bool arrives = stoppingDistance <= 0.0f && step >= distance - 1e-4f;
    const glm::vec3 reached = arrives ? destination_ : from + direction * step;
    transform().SetPosition(reached + glm::vec3(0.0f, baseOffset, 0.0f));
    velocity_ = direction * (step / dt);
    const glm::vec3 flat(direction.x, 0.0f, direction.z);
    // Only the level part turns the object, so it stays upright on a slope; a path straight up or
    // down has no heading and keeps the rotation.
    if (updateRotation && glm::length(flat) > 1e-4f)
        transform().SetRotation(glm::quatLookAtLH(glm::normalize(flat), glm::vec3(0, 1, 0)));
}

}  // namespace engine
