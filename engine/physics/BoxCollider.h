#pragma once

#include "engine/physics/Collider.h"

#include <glm/gtc/quaternion.hpp>

namespace engine {

// A box around the centre, its edges along the object's axes.
class BoxCollider : public Collider {
public:
    // Scene values
    glm::vec3 size{1.0f};

    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const override;
    bool OverlapsSphere(const glm::vec3& sphereCenter, float radius) const override;
    Bounds bounds() const override;

private:
    struct WorldBox {
        glm::vec3 center;
        glm::quat rotation;
        glm::vec3 halfSize;
    };
    std::optional<WorldBox> InWorld() const;
};

}  // namespace engine
