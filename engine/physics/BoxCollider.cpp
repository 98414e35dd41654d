/*
 * Poses a box in the world from its object's transform and answers ray, sphere and bounds
 * questions about it. The three public queries start from InWorld, which gives nothing for a box
 * that is flat along an axis, so such a box can't be struck or overlapped. Rays and spheres are
 * carried into the box's own frame, where its faces lie square to the axes, and a hit's normal is
 * turned back to world space.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kNoVolume = 1e-6f;
}

std::optional<BoxCollider::WorldBox> BoxCollider::InWorld() const {
    // The absolute value keeps the half-size positive under a mirroring scale: scale -2 with size
    // 1 gives half 1, not -1.
    const glm::vec3 half = glm::abs(transform().lossyScale() * size) * 0.5f;
    if (half.x < kNoVolume || half.y < kNoVolume || half.z < kNoVolume) return std::nullopt;
    return WorldBox{transform().TransformPoint(center), transform().rotation(), half};
}

std::optional<RaycastHit> BoxCollider::Raycast(const Ray& ray, float maxDistance) const {
    const std::optional<WorldBox> box = InWorld();
    if (!box) return std::nullopt;
    // Slabs in the box's own frame: the ray enters when it is inside all three.
    const glm::quat toBox = glm::inverse(box->rotation);
    const glm::vec3 origin = toBox * (ray.origin - box->center);
    const glm::vec3 direction = toBox * ray.direction;
    float enter = -Physics::Infinity;
    float exit = Physics::Infinity;
    int enterAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = origin[axis];
        const float d = direction[axis];
        const float h = box->halfSize[axis];
        // A ray parallel to this pair of faces would divide by almost zero. It misses when it runs
        // outside them; otherwise they set no limit.
        if (std::abs(d) < 1e-9f) {
            if (std::abs(o) > h) return std::nullopt;
            continue;
        }
        // Copysign picks the face the ray meets first: with d = 1, o = -3 and h = 1, near is 2 and
        // far is 4.
        const float near = (-std::copysign(h, d) - o) / d;
        const float far = (std::copysign(h, d) - o) / d;
        if (near > enter) {
            enter = near;
            enterAxis = axis;
        }
        exit = std::min(exit, far);
    }
    // A negative entry means that the ray starts inside the box or has it behind. No axis is set
    // when the direction is zero.
    if (enterAxis < 0 || enter > exit || enter < 0.0f || enter > maxDistance) return std::nullopt;
    glm::vec3 normal(0.0f);
    normal[enterAxis] = direction[enterAxis] > 0.0f ? -1.0f : 1.0f;
    return Hit(ray, enter, box->rotation * normal);
}

bool BoxCollider::OverlapsSphere(const glm::vec3& sphereCenter, float radius) const {
    const std::optional<WorldBox> box = InWorld();
    if (!box) return false;
    const glm::vec3 local = glm::inverse(box->rotation) * (sphereCenter - box->center);
    // A sphere centre inside the box clamps to itself, so the gap is zero and it overlaps.
    const glm::vec3 closest = glm::clamp(local, -box->halfSize, box->halfSize);
    const glm::vec3 gap = local - closest;
    return glm::dot(gap, gap) <= radius * radius;
}

Bounds BoxCollider::bounds() const {
    const std::optional<WorldBox> box = InWorld();
    if (!box) return {transform().TransformPoint(center), glm::vec3(0.0f)};
    // Each world axis reaches as far as the rotated half-size's projections add up.
    const glm::mat3 axes = glm::mat3_cast(box->rotation);
    glm::vec3 extents(0.0f);
    for (int axis = 0; axis < 3; ++axis) extents += glm::abs(axes[axis]) * box->halfSize[axis];
    return {box->center, extents};
}

}  // namespace engine
