/*
 * Answers ray, overlap and bounds queries for a sphere in world space. The queries work out centre
 * and radius from the transform when called, so a moved or rescaled object needs no update. A
 * world radius below 1e-6 counts as no sphere: nothing hits or overlaps it, and its bounds shrink
 * to a point.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

glm::vec3 SphereCollider::worldCenter() const {
    return transform().TransformPoint(center);
}

float SphereCollider::worldRadius() const {
    const glm::vec3 scale = glm::abs(transform().lossyScale());
    // The absolute values keep mirrored scales usable: radius 0.5 under scale (1, -3, 2) gives
    // 1.5.
    return std::abs(radius) * std::max({scale.x, scale.y, scale.z});
}

std::optional<RaycastHit> SphereCollider::Raycast(const Ray& ray, float maxDistance) const {
    const float r = worldRadius();
    if (r < 1e-6f) return std::nullopt;
    const glm::vec3 c = worldCenter();
    const glm::vec3 fromCenter = ray.origin - c;
    const float startGap = glm::dot(fromCenter, fromCenter) - r * r;
    if (startGap < 0.0f) return std::nullopt;  // starts inside
    const float along = glm::dot(fromCenter, ray.direction);
    // The quadratic has no leading coefficient, which holds for a direction of length 1. From 5
    // units before a sphere of radius 1, startGap is 24, along -5, the discriminant 1 and the
    // distance 4.
    const float discriminant = along * along - startGap;
    if (discriminant < 0.0f) return std::nullopt;
    const float distance = -along - std::sqrt(discriminant);
    // A negative distance means the sphere lies behind the origin.
    if (distance < 0.0f || distance > maxDistance) return std::nullopt;
    return Hit(ray, distance, glm::normalize(ray.GetPoint(distance) - c));
}

bool SphereCollider::OverlapsSphere(const glm::vec3& sphereCenter, float otherRadius) const {
    const float r = worldRadius();
    if (r < 1e-6f) return false;
    const glm::vec3 gap = sphereCenter - worldCenter();
    const float reach = r + otherRadius;
    // Comparing squares saves the root; spheres that just touch count as overlapping.
    return glm::dot(gap, gap) <= reach * reach;
}

Bounds SphereCollider::bounds() const {
    const float r = worldRadius();
    return {worldCenter(), glm::vec3(r < 1e-6f ? 0.0f : r)};
}

}  // namespace engine
