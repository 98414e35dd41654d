#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine {

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

// Walks its object over the navigation mesh. Headless the mesh is the open ground: an enabled
// agent on an active object stands on it, and a path runs straight to the destination, which the
// agent walks every frame at `speed` (scaled time) until it is within the stopping distance,
// turning to face where it goes. The object stands `baseOffset` above the agent's ground point.
class NavMeshAgent : public Component {
public:
    // Scene values
    float speed = 3.5f;
    float stoppingDistance = 0.0f;
    float baseOffset = 0.0f;
    bool updateRotation = true;
    bool isStopped = false;

    // Only an agent on the mesh takes a destination; otherwise it is logged and refused.
    bool SetDestination(const glm::vec3& target);
    glm::vec3 destination() const { return destination_; }
    // The distance from the agent's ground point to its destination, also while it is disabled
    // (a disabled agent's destination is where it was last sent, or where it stood).
    float remainingDistance() const;
    bool hasPath() const { return hasPath_; }
    bool pathPending() const { return false; }
    NavMeshPathStatus pathStatus() const { return NavMeshPathStatus::PathComplete; }
    bool isOnNavMesh() const { return isActiveAndEnabled(); }
    glm::vec3 velocity() const { return velocity_; }
    // The agent's ground point.
    glm::vec3 nextPosition() const;
    // Moves the agent (and its object) there at once and drops its path.
    bool Warp(const glm::vec3& position);
    void ResetPath();

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    glm::vec3 destination_{0.0f};
    glm::vec3 velocity_{0.0f};
    bool hasPath_ = false;
};

// Marks its object as something agents walk around. Headless it only keeps its switch.
class NavMeshObstacle : public Component {
public:
    // Scene values
    bool carving = false;
};

}  // namespace engine
