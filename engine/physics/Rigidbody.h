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

// A body's motion state. Headless there is no simulation: the game reads and writes it.
class Rigidbody : public Component {
public:
    glm::vec3 velocity{0.0f};
    glm::vec3 angularVelocity{0.0f};
    bool isKinematic = false;
    bool useGravity = true;
    float mass = 1.0f;
    unsigned constraints = RigidbodyConstraintsNone;

    glm::vec3 position() const { return transform().position(); }
    glm::quat rotation() const { return transform().rotation(); }
    // Moves the body to a pose (kinematic bodies are driven this way).
    void MovePosition(const glm::vec3& p) { transform().SetPosition(p); }
    void MoveRotation(const glm::quat& r) { transform().SetRotation(r); }
};

}  // namespace engine
