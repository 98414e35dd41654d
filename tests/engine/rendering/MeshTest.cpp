/*
 * Checks the rules a mesh keeps for its triangle lists and bounds, and how long debug drawings
 * last. A refused triangle list logs an error and leaves the sub-mesh's former list in place.
 * Debug drawings are static state: they collect only while switched on, and a frame's step empties
 * them without switching them off.
 */
#include "engine/rendering/DebugDraw.h"
#include "engine/rendering/Mesh.h"
#include "tests/support/EngineFixture.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using MeshTest = testing_support::EngineFixture;

TEST_F(MeshTest, TrianglesNameItsVerticesInWholeThreesAndTheBoundsHoldThemAll) {
    engine::Mesh mesh;
    mesh.name = "Quad";
    mesh.vertices = {{0, 0, 0}, {2, 0, 0}, {2, 0, -1}, {0, 3, -1}};
    EXPECT_TRUE(mesh.GetTriangles(0).empty());
    mesh.SetSubMeshCount(2);
    mesh.SetTriangles({0, 1, 2}, 0);
    mesh.SetTriangles({0, 2, 3}, 1);
    mesh.SetTriangles({0, 1}, 1);     // not a whole triangle
    mesh.SetTriangles({0, 1, 4}, 1);  // no vertex 4
    mesh.SetTriangles({0, 1, 2}, 2);  // no sub-mesh 2
    // One error for each of the three refused calls; the lists set before them must come back
    // unchanged below.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
    EXPECT_TRUE(log.Contains("Mesh 'Quad': there is no sub-mesh 2"));
    EXPECT_THAT(mesh.GetTriangles(0), ElementsAre(0, 1, 2));
    EXPECT_THAT(mesh.GetTriangles(1), ElementsAre(0, 2, 3));
    mesh.RecalculateBounds();
    EXPECT_EQ(mesh.bounds().min(), glm::vec3(0, 0, -1));
    EXPECT_EQ(mesh.bounds().max(), glm::vec3(2, 3, 0));
    // Without vertices the box shrinks to nothing instead of keeping its size of (2, 3, 1).
    mesh.vertices.clear();
    mesh.RecalculateBounds();
    EXPECT_EQ(mesh.bounds().size(), glm::vec3(0.0f));
}

TEST_F(MeshTest, DebugDrawingsAreKeptOnlyWhileSwitchedOnAndOnlyForTheirFrame) {
    engine::DebugDraw::DrawLine({0, 0, 0}, {0, 1, 0}, {1, 1, 1, 1});
    EXPECT_TRUE(engine::DebugDraw::Lines().empty());
    engine::DebugDraw::SetEnabled(true);
    engine::DebugDraw::DrawLine({0, 0, 0}, {0, 1, 0}, {1, 1, 1, 1});
    engine::DebugDraw::DrawSphere({1, 2, 3}, 0.5f, {1, 0, 0, 1});
    // A count of 2 would mean that the line drawn while switched off had been kept.
    EXPECT_EQ(engine::DebugDraw::Lines().size(), 1u);
    ASSERT_EQ(engine::DebugDraw::Spheres().size(), 1u);
    EXPECT_EQ(engine::DebugDraw::Spheres()[0].center, glm::vec3(1, 2, 3));
    Step();
    EXPECT_TRUE(engine::DebugDraw::Lines().empty());
    EXPECT_TRUE(engine::DebugDraw::Spheres().empty());
    EXPECT_TRUE(engine::DebugDraw::enabled());
}

}  // namespace
