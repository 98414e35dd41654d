#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <memory>

namespace engine {
class Mesh;
class MeshFilter;
class MeshRenderer;
}  // namespace engine

namespace game::SmoothLineCreation {

class SmoothLine;

// Builds a road along a path: a flat strip with a thickness whose top (sub-mesh 0) and whose
// sides and bottom (sub-mesh 1) carry different materials.
class SmoothLineRoadCreator : public engine::Component {
public:
    enum class Space { XY = 0, XZ = 1 };  // the plane the road lies flat in

    // Scene values
    engine::Ref<SmoothLine> smoothLine;
    float roadHalfWidth = 0.4f;
    float thickness = 0.15f;
    engine::Ref<engine::MeshFilter> meshFilter;
    engine::Ref<engine::MeshRenderer> meshRenderer;  // the scene's; the code does not use it
    glm::vec3 offset{0.0f, 0.5f, 0.0f};              // the scene's; the code does not use it
    Space space = Space::XY;
    bool autoUpdate = false;

    float RoadHalfWidth() const { return roadHalfWidth; }
    // The side vector of a travel direction in each plane.
    static glm::vec3 RotateXYPlane(const glm::vec3& v) { return {v.y, -v.x, 0.0f}; }
    static glm::vec3 RotateXZPlane(const glm::vec3& v) { return {v.z, 0.0f, -v.x}; }

    void CreateRoadMesh();
    void UpdateMesh() { CreateRoadMesh(); }
    // The road over the path's current smooth points.
    std::shared_ptr<engine::Mesh> BuildRoadMesh() const;

protected:
    void OnUpdate() override;
};

}  // namespace game::SmoothLineCreation
