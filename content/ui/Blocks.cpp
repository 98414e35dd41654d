#include "content/ui/Blocks.h"

#include "engine/core/GameObject.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshRenderer.h"

#include <array>
#include <memory>
#include <vector>

namespace content {
namespace {

std::shared_ptr<engine::Mesh> MakeBox(glm::vec3 size, glm::vec3 center) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "Block";
    mesh->vertices.reserve(8);
    for (int corner = 0; corner < 8; ++corner)
        mesh->vertices.push_back(center + 0.5f * size *
                                              glm::vec3((corner & 1) ? 1.0f : -1.0f,
                                                        (corner & 2) ? 1.0f : -1.0f,
                                                        (corner & 4) ? 1.0f : -1.0f));
    mesh->RecalculateBounds();
    return mesh;
}

// Blocks of one size and centre show one mesh: a scene has a few dozen sizes over hundreds of
// blocks (every tier of every note has one). Nothing changes a block's mesh once made.
std::shared_ptr<engine::Mesh> Box(glm::vec3 size, glm::vec3 center) {
    struct Made {
        glm::vec3 size;
        glm::vec3 center;
        std::shared_ptr<engine::Mesh> mesh;
    };
    static std::vector<Made> made;
    for (const Made& box : made)
        if (box.size == size && box.center == center) return box.mesh;
    return made.emplace_back(Made{size, center, MakeBox(size, center)}).mesh;
}

}  // namespace

engine::MeshRenderer& AddBlock(engine::GameObject& object, glm::vec3 size, glm::vec4 color,
                               glm::vec3 center) {
    auto* filter = object.GetComponent<engine::MeshFilter>();
    if (!filter) filter = &object.AddComponent<engine::MeshFilter>();
    filter->sharedMesh = Box(size, center);
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.material.color = color;
    return renderer;
}

// Each tier its own hue, so equal notes are seen at a glance.
glm::vec4 NoteColor(int tier) {
    static constexpr std::array<glm::vec4, 12> kTiers{{
        {0.45f, 0.8f, 0.35f, 1.0f},
        {0.2f, 0.65f, 0.9f, 1.0f},
        {0.95f, 0.8f, 0.2f, 1.0f},
        {0.9f, 0.4f, 0.3f, 1.0f},
        {0.7f, 0.4f, 0.85f, 1.0f},
        {0.2f, 0.8f, 0.7f, 1.0f},
        {0.95f, 0.55f, 0.75f, 1.0f},
        {0.6f, 0.75f, 0.2f, 1.0f},
        {0.95f, 0.6f, 0.15f, 1.0f},
        {0.4f, 0.5f, 0.95f, 1.0f},
        {0.8f, 0.2f, 0.45f, 1.0f},
        {1.0f, 0.9f, 0.55f, 1.0f},
    }};
    return kTiers[static_cast<std::size_t>(tier) % kTiers.size()];
}

}  // namespace content
