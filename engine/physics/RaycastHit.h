#pragma once

#include "engine/core/Ref.h"

#include <glm/glm.hpp>

namespace engine {

class Collider;
class Transform;

// Where a ray struck a collider.
struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // of the surface struck, pointing out
    float distance = 0.0f;   // from the ray's origin
    Ref<Collider> collider;  // null once the collider is destroyed

    Transform* transform() const;
};

}  // namespace engine
