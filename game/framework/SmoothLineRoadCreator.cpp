/*
 * Sweeps a box-shaped cross-section along the smooth points of a path to make a two-part mesh.
 * BuildRoadMesh places eight vertices at each point and joins them to the next point's eight by
 * fixed index patterns. CreateRoadMesh hands a newly built mesh to the filter, on request or at
 * each update while autoUpdate is on.
 */
#include "game/framework/SmoothLineRoadCreator.h"

#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshRenderer.h"
#include "game/framework/SmoothLine.h"

#include <array>
#include <cstddef>

namespace game::SmoothLineCreation {
namespace {

// Point i to point i + 1, as offsets from point i's first vertex.
constexpr std::array<int, 6> kSurface{2, 10, 3, 3, 10, 11};
// Offsets 8 to 15 are the next point's vertices. The three quads are one side, the other side and
// the bottom; the two ends of the road get no faces.
constexpr std::array<int, 18> kSides{0, 8, 1, 1, 8, 9, 4, 12, 5, 5, 12, 13, 6, 14, 7, 7, 14, 15};

template <std::size_t N>
void AppendJoin(std::vector<int>& indices, const std::array<int, N>& pattern, int base) {
    for (int offset : pattern) indices.push_back(base + offset);
}

}  // namespace

std::shared_ptr<engine::Mesh> SmoothLineRoadCreator::BuildRoadMesh() const {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "RoadMesh";
    mesh->SetSubMeshCount(2);
    if (!smoothLine) return mesh;
    const SmoothLine& line = *smoothLine;
    const std::vector<glm::vec3>& p = line.SmoothPoints();
    const std::size_t n = p.size();
    mesh->vertices.resize(8 * n);
    mesh->uv.resize(8 * n);
    mesh->normals.resize(8 * n);
    std::vector<int> surface;
    std::vector<int> sides;
    surface.reserve(n > 0 ? 6 * (n - 1) : 0);
    sides.reserve(n > 0 ? 18 * (n - 1) : 0);
    const float h = roadHalfWidth;
    const float t = thickness;
    const float total = line.TotalPathDistance();
    for (std::size_t i = 0; i < n; ++i) {
        // The last point reuses the direction of the segment before it; a lone point has none.
        const glm::vec3 fwd = Vectors::Normalize(i + 1 < n ? p[i + 1] - p[i]
                                                 : i > 0   ? p[i] - p[i - 1]
                                                           : glm::vec3(0));
        const glm::vec3 s = space == Space::XY ? RotateXYPlane(fwd) : RotateXZPlane(fwd);
        const glm::vec3 up = glm::cross(fwd, s);
        // Each corner of the section appears twice, once for each face that meets there, so that
        // every face has its own normal and the edges stay hard.
        const std::array<glm::vec3, 8> positions{p[i] - s * h - up * t, p[i] - s * h,
                                                 p[i] - s * h,          p[i] + s * h,
                                                 p[i] + s * h,          p[i] + s * h - up * t,
                                                 p[i] + s * h - up * t, p[i] - s * h - up * t};
        const std::array<glm::vec3, 8> normals{-s, -s, up, up, s, s, -up, -up};
        // v is the fraction of the path's length reached at this point, so it needs a distance
        // table that matches the smooth points; u is 0 or 1 across each face.
        const float v =
            total > 0.0f ? line.GetClosestDistanceTravelled(p[i], MoveType::None) / total : 0.0f;
        const std::size_t b = 8 * i;
        for (std::size_t k = 0; k < 8; ++k) {
            mesh->vertices[b + k] = positions[k];
            mesh->normals[b + k] = normals[k];
            mesh->uv[b + k] = {static_cast<float>(k % 2), v};
        }
        if (i + 1 < n) {
            AppendJoin(surface, kSurface, static_cast<int>(b));
            AppendJoin(sides, kSides, static_cast<int>(b));
        }
    }
    mesh->SetTriangles(std::move(surface), 0);
    mesh->SetTriangles(std::move(sides), 1);
    mesh->RecalculateBounds();
    return mesh;
}

void SmoothLineRoadCreator::CreateRoadMesh() {
    auto mesh = BuildRoadMesh();
    if (meshFilter) meshFilter->sharedMesh = std::move(mesh);
}

void SmoothLineRoadCreator::OnUpdate() {
    if (autoUpdate) CreateRoadMesh();
}

}  // namespace game::SmoothLineCreation
