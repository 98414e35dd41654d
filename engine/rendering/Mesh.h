#pragma once

#include "engine/core/Bounds.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace engine {

// Geometry built in code: vertices with texture coordinates and normals, and triangle index
// lists in sub-meshes, one material each.
class Mesh {
public:
    std::string name;
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec2> uv;
    std::vector<glm::vec3> normals;

    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    // Grows the sub-mesh list with empty ones, or drops the last ones.
    void SetSubMeshCount(int count);
    // Indices in threes; an index past the vertices is refused with an error and sets nothing.
    void SetTriangles(std::vector<int> triangles, int subMesh);
    const std::vector<int>& GetTriangles(int subMesh) const;
    // The box around the vertices (empty at the origin without any).
    void RecalculateBounds();
    const Bounds& bounds() const { return bounds_; }

private:
    std::vector<std::vector<int>> subMeshes_;
    Bounds bounds_;
};

}  // namespace engine
