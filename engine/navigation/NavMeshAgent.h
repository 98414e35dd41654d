#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine {

// A character that walks to its destination at its speed. Headless the navigation mesh is the
// whole ground: the agent walks straight, on scaled time, and stands once it arrives.
class NavMeshAgent : public Component {
public:
    // Scene values
    float speed = 3.5f;       // units per second
    float baseOffset = 0.0f;  // height of the object above the mesh

    void SetDestination(const glm::vec3& target);
    const glm::vec3& destination() const { return destination_; }
    bool hasPath() const { return hasPath_; }
    // Distance left to the destination; 0 without one.
    float remainingDistance() const;
    // Placed on the mesh: an enabled agent on an active object.
    bool isOnNavMesh() const { return isActiveAndEnabled(); }

protected:
    void OnUpdate() override;
    void OnDisable() override { hasPath_ = false; }

private:
    glm::vec3 destination_{0.0f};
    bool hasPath_ = false;
};

}  // namespace engine
