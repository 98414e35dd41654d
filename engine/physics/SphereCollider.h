#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A ball around the centre; its radius grows with the largest axis of the object's scale.
class SphereCollider : public Collider {
public:
    // Scene values
    float radius = 0.5f;

    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const override;
    bool OverlapsSphere(const glm::vec3& sphereCenter, float otherRadius) const override;
    Bounds bounds() const override;

    glm::vec3 worldCenter() const;
    float worldRadius() const;
};

}  // namespace engine
