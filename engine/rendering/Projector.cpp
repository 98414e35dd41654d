/*
 * Tests a world point against the projection volume by moving it into the projector's own axes,
 * undoing position and rotation but not scale.
 */
#include "engine/rendering/Projector.h"

#include "engine/core/GameObject.h"

#include <cmath>

namespace engine {

bool Projector::Covers(const glm::vec3& world, int layer) const {
    if (layer >= 0 && layer < 32 && (ignoreLayers & (1 << layer)) != 0) return false;
    const glm::vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
    if (local.z < nearClipPlane || local.z > farClipPlane) return false;
    // In perspective the half height grows with depth: at 60 degrees and z = 10 it is 10 * tan(30
    // degrees), about 5.77.
    const float halfHeight =
        orthographic ? orthographicSize : local.z * std::tan(glm::radians(fieldOfView) * 0.5f);
    return std::abs(local.y) <= halfHeight && std::abs(local.x) <= halfHeight * aspectRatio;
}

}  // namespace engine
