/*
 * Checks a renderer's world bounds: a box of no size at the object's position while there is no
 * mesh, then the mesh's box carried through scale, rotation and position.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshRenderer.h"
#include "tests/support/EngineFixture.h"

#include <memory>

namespace {

using MeshRendererTest = testing_support::EngineFixture;

TEST_F(MeshRendererTest, BoundsAreTheMeshBoxInTheWorldAndEmptyWithoutAMesh) {
    engine::GameObject& object = engine::GameObject::Create("Scenery");
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    object.transform().SetPosition({1.0f, 0.0f, 5.0f});
    EXPECT_EQ(renderer.bounds().center, glm::vec3(1.0f, 0.0f, 5.0f));
    EXPECT_EQ(renderer.bounds().extents, glm::vec3(0.0f));
    EXPECT_EQ(renderer.shadowCastingMode, engine::ShadowCastingMode::On);

    auto mesh = std::make_shared<engine::Mesh>();
    mesh->vertices = {{-1, 0, -2}, {1, 1, 2}};
    mesh->RecalculateBounds();
    object.AddComponent<engine::MeshFilter>().sharedMesh = mesh;
    // The half sizes 1, 0.5 and 2 become 2, 0.5 and 2 by the scale; the quarter turn then swaps x
    // and z. Without the scale z would come out as 1.
    object.transform().SetLocalScale({2.0f, 1.0f, 1.0f});
    object.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});  // the depth turns onto x
    const engine::Bounds bounds = renderer.bounds();
    EXPECT_NEAR(bounds.extents.x, 2.0f, 1e-4f);
    EXPECT_NEAR(bounds.extents.z, 2.0f, 1e-4f);
    EXPECT_NEAR(bounds.center.y, 0.5f, 1e-4f);
    EXPECT_NEAR(bounds.center.z, 5.0f, 1e-4f);
}

}  // namespace
