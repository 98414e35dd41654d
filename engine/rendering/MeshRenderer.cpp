/*
 * Turns the mesh's stored local box into an axis-aligned world box by transforming its eight
 * corners and taking their extremes.
 */
#include "engine/rendering/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/rendering/MeshFilter.h"

#include <limits>

namespace engine {

Bounds MeshRenderer::bounds() const {
    const Transform& transform = gameObject().transform();
    const MeshFilter* filter = gameObject().GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh) return {transform.position(), glm::vec3(0.0f)};
    const Bounds local = filter->sharedMesh->bounds();
    glm::vec3 min(std::numeric_limits<float>::max());
    // lowest() is the most negative float; min() would be a tiny positive one and spoil boxes
    // below zero.
    glm::vec3 max(std::numeric_limits<float>::lowest());
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of corner picks one axis's side: 5 is binary 101, so +x, -y, +z.
        const glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                             (corner & 4) ? 1.0f : -1.0f);
        const glm::vec3 world = transform.TransformPoint(local.center + sign * local.extents);
        min = glm::min(min, world);
        max = glm::max(max, world);
    }
    return Bounds::FromMinMax(min, max);
}

}  // namespace engine
