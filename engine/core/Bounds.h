/*
 * Stores a box as centre and half size and derives its corners: FromMinMax of (0, 0, 0) and (4, 2,
 * 2) gives centre (2, 1, 1) and extents (2, 1, 1).
 */
#pragma once

#include <glm/glm.hpp>

namespace engine {

// An axis-aligned box.
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};  // half the size

    static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    glm::vec3 size() const { return extents * 2.0f; }
    // Points on a face count as inside.
    bool Contains(const glm::vec3& p) const {
        return glm::all(glm::greaterThanEqual(p, min())) && glm::all(glm::lessThanEqual(p, max()));
    }
};

}  // namespace engine
