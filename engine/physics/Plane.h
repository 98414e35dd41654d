#pragma once

#include "engine/physics/Ray.h"

#include <cmath>
#include <optional>

namespace engine {

// An infinite plane through a point, facing along a normal.
struct Plane {
    Plane(const glm::vec3& inNormal, const glm::vec3& inPoint)
        : normal(glm::normalize(inNormal)), distance(-glm::dot(normal, inPoint)) {}

    // The distance along the ray to the plane; none when the ray runs parallel or points away.
    std::optional<float> Raycast(const Ray& ray) const {
        const float facing = glm::dot(ray.direction, normal);
        if (std::abs(facing) < 1e-7f) return std::nullopt;
        const float enter = -(glm::dot(ray.origin, normal) + distance) / facing;
        if (enter < 0.0f) return std::nullopt;
        return enter;
    }

    float GetDistanceToPoint(const glm::vec3& point) const {
        return glm::dot(normal, point) + distance;
    }

    glm::vec3 normal;
    float distance;
};

}  // namespace engine
