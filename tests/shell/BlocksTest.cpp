/*
 * Adds four blocks through content::AddBlock, then compares the mesh pointers and world bounds
 * they end up with. The loop checks the bounds as it builds and gathers the meshes, which are
 * compared once the four exist.
 */
#include "content/ui/Blocks.h"
#include "engine/core/GameObject.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshRenderer.h"
#include "tests/support/EngineFixture.h"

namespace {

using BlocksTest = testing_support::EngineFixture;

// Blocks of one size and centre share a mesh; each shows its own box at its own place.
TEST_F(BlocksTest, BlocksOfOneShapeShareAMeshAndEachShowsItsOwnBox) {
    struct Case {
        const char* name;
        glm::vec3 size;
        glm::vec3 center;
        glm::vec3 position;
    };
    const Case cases[] = {
        {"first", {1.0f, 2.0f, 3.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {"same shape elsewhere", {1.0f, 2.0f, 3.0f}, {0.0f, 1.0f, 0.0f}, {5.0f, 0.0f, 0.0f}},
        {"other size", {2.0f, 2.0f, 3.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {"other centre", {1.0f, 2.0f, 3.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    };
    std::vector<const engine::Mesh*> meshes;
    for (const Case& c : cases) {
        engine::GameObject& object = engine::GameObject::Create(c.name);
        object.transform().SetPosition(c.position);
        const engine::MeshRenderer& renderer =
            content::AddBlock(object, c.size, glm::vec4(1.0f), c.center);
        meshes.push_back(object.GetComponent<engine::MeshFilter>()->sharedMesh.get());
        // Placement must come from the object, not the shared mesh: the second block reports
        // centre (5, 0, 0) + (0, 1, 0) = (5, 1, 0) while using the first block's mesh.
        EXPECT_EQ(renderer.bounds().center, c.position + c.center) << c.name;
        EXPECT_EQ(renderer.bounds().extents, 0.5f * c.size) << c.name;
    }
    // Row 2 differs from row 0 in size alone and row 3 in centre alone, so both belong to what
    // makes a shape.
    EXPECT_EQ(meshes[0], meshes[1]);
    EXPECT_NE(meshes[0], meshes[2]);
    EXPECT_NE(meshes[0], meshes[3]);
    EXPECT_NE(meshes[2], meshes[3]);
}

}  // namespace
