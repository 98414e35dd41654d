/*
 * Guards changes to a mesh's index lists and derives its bounding box. Index lists are checked
 * against the vertices present at the call, so fill the vertices first. The box is a stored
 * result: it changes when RecalculateBounds runs, not when the vertices do.
 */
#include "engine/rendering/Mesh.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cstddef>

namespace engine {

void Mesh::SetSubMeshCount(int count) {
    // A negative count is clamped to 0, since casting it to size_t would ask for an enormous list.
    subMeshes_.resize(static_cast<std::size_t>(std::max(count, 0)));
}

void Mesh::SetTriangles(std::vector<int> triangles, int subMesh) {
    if (subMesh < 0 || subMesh >= subMeshCount()) {
        Log::Error("Mesh '{}': there is no sub-mesh {}", name, subMesh);
        return;
    }
    if (triangles.size() % 3 != 0) {
        Log::Error("Mesh '{}': {} indices do not make whole triangles", name, triangles.size());
        return;
    }
    const int count = static_cast<int>(vertices.size());
    if (std::any_of(triangles.begin(), triangles.end(),
                    [count](int i) { return i < 0 || i >= count; })) {
        Log::Error("Mesh '{}': a triangle names a vertex it does not have", name);
        return;
    }
    subMeshes_[static_cast<std::size_t>(subMesh)] = std::move(triangles);
}

const std::vector<int>& Mesh::GetTriangles(int subMesh) const {
    // Static, so the reference returned for a bad index stays valid after the call.
    static const std::vector<int> kNone;
    if (subMesh < 0 || subMesh >= subMeshCount()) return kNone;
    return subMeshes_[static_cast<std::size_t>(subMesh)];
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds_ = {};
        return;
    }
    glm::vec3 lo = vertices.front();
    glm::vec3 hi = lo;
    for (const glm::vec3& v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
}

}  // namespace engine
