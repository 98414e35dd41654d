#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine {

// A body's motion state. Headless there is no simulation: the game reads and writes it.
class Rigidbody : public Component {
public:
    glm::vec3 velocity{0.0f};
    glm::vec3 angularVelocity{0.0f};
    bool isKinematic = false;
    bool useGravity = true;
    float mass = 1.0f;
};

}  // namespace engine
