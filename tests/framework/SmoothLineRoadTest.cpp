/*
 * Checks the road mesh built from a smooth line, and two components that read such a line: one
 * travels along it and one marks points on it. The Road helper wires a creator to a line and a
 * mesh filter inside Build, so the references are in place before the first frame. BuildRoadMesh
 * returns a mesh for inspection, while CreateRoadMesh and the automatic update put theirs into the
 * mesh filter. Expected vertices and indices are worked out by hand from straight roads, where
 * side and up are plain axes.
 */
#include "engine/rendering/DebugDraw.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "game/framework/PathFollower.h"
#include "game/framework/SmoothLine.h"
#include "game/framework/SmoothLineRoadCreator.h"
#include "tests/support/EngineFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using game::SmoothLineCreation::MoveType;
using game::SmoothLineCreation::SmoothLine;
using game::SmoothLineCreation::SmoothLineRoadCreator;
using game::SmoothLineExamples::PathFollower;
using game::SmoothLineExamples::PathPlacer;
using testing::ElementsAre;
using testing::ElementsAreArray;

class SmoothLineRoadTest : public testing_support::EngineFixture {
protected:
    // A road creator next to its path and mesh filter, as the drifting game's scene has them.
    SmoothLineRoadCreator& Road(std::vector<glm::vec3> smoothPoints,
                                SmoothLineRoadCreator::Space space) {
        SmoothLineRoadCreator* road = nullptr;
        Build([&] {
            auto& object = CreateObject("Road");
            auto& line = object.AddComponent<SmoothLine>();
            line.smoothPoints = std::move(smoothPoints);
            road = &object.AddComponent<SmoothLineRoadCreator>();
            road->smoothLine = &line;
            road->meshFilter = &object.AddComponent<engine::MeshFilter>();
            road->space = space;
        });
        return *road;
    }
};

TEST_F(SmoothLineRoadTest, EveryPointGivesEightVerticesAndEveryStretchItsTriangles) {
    struct Case {
        std::vector<glm::vec3> points;
        std::size_t vertices, surface, sides;
    };
    // Four points give 4 * 8 = 32 vertices. Their three stretches give 3 * 6 = 18 surface indices
    // and 3 * 18 = 54 for the sides and underside. A single point has vertices but no stretch, and
    // an empty path still yields a mesh with two empty submeshes.
    for (const Case& c : {Case{{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 0, 3}}, 32, 18, 54},
                          Case{{{5, 0, 0}}, 8, 0, 0}, Case{{}, 0, 0, 0}}) {
        const auto mesh = Road(c.points, SmoothLineRoadCreator::Space::XZ).BuildRoadMesh();
        EXPECT_EQ(mesh->name, "RoadMesh");
        EXPECT_EQ(mesh->vertices.size(), c.vertices);
        EXPECT_EQ(mesh->uv.size(), c.vertices);
        EXPECT_EQ(mesh->normals.size(), c.vertices);
        ASSERT_EQ(mesh->subMeshCount(), 2);
        EXPECT_EQ(mesh->GetTriangles(0).size(), c.surface);
        EXPECT_EQ(mesh->GetTriangles(1).size(), c.sides);
    }
}

TEST_F(SmoothLineRoadTest, AFlatRoadAlongXInTheXzPlane) {
    SmoothLineRoadCreator& road =
        Road({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, SmoothLineRoadCreator::Space::XZ);
    EXPECT_EQ(SmoothLineRoadCreator::RotateXZPlane({1, 0, 0}), glm::vec3(0, 0, -1));
    EXPECT_EQ(SmoothLineRoadCreator::RotateXYPlane({1, 0, 0}), glm::vec3(0, -1, 0));
    road.CreateRoadMesh();
    ASSERT_TRUE(road.meshFilter->sharedMesh);
    const engine::Mesh& mesh = *road.meshFilter->sharedMesh;
    const glm::vec3 s(0, 0, -1);  // side
    const glm::vec3 n(0, 1, 0);   // up
    const float h = 0.4f;
    const float t = 0.15f;
    const glm::vec3 p(1, 0, 0);
    // Vertices 8 to 15 belong to the middle point. With s = (0, 0, -1), p - s * h is (1, 0, 0.4),
    // and taking off n * t lowers it to y = -0.15. Each corner position appears twice because the
    // two faces meeting there need different normals.
    EXPECT_THAT(std::vector<glm::vec3>(mesh.vertices.begin() + 8, mesh.vertices.begin() + 16),
                ElementsAre(p - s * h - n * t, p - s * h, p - s * h, p + s * h, p + s * h,
                            p + s * h - n * t, p + s * h - n * t, p - s * h - n * t));
    EXPECT_THAT(std::vector<glm::vec3>(mesh.normals.begin() + 8, mesh.normals.begin() + 16),
                ElementsAre(-s, -s, n, n, s, s, -n, -n));
    // u alternates across each pair, v runs once along the whole road.
    for (int point = 0; point < 3; ++point)
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(mesh.uv[static_cast<std::size_t>(8 * point + k)],
                      glm::vec2(static_cast<float>(k % 2), static_cast<float>(point) / 2.0f))
                << point << " " << k;
    // The surface joins vertices 2 and 3 of one point to the same pair of the next, 8 further on:
    // 2, 10, 3 and 3, 10, 11. The second stretch adds 8 to each index.
    EXPECT_THAT(mesh.GetTriangles(0), ElementsAre(2, 10, 3, 3, 10, 11, 10, 18, 11, 11, 18, 19));
    // One stretch of the second submesh, built from the pairs 0-1, 4-5 and 6-7: one side, the
    // other side and the underside. The surface pair 2-3 is left to submesh 0.
    EXPECT_THAT(std::vector<int>(mesh.GetTriangles(1).begin(), mesh.GetTriangles(1).begin() + 18),
                ElementsAreArray({0, 8, 1, 1, 8, 9, 4, 12, 5, 5, 12, 13, 6, 14, 7, 7, 14, 15}));
    EXPECT_EQ(mesh.bounds().min(), glm::vec3(0, -t, -h));
    EXPECT_EQ(mesh.bounds().max(), glm::vec3(2, 0, h));
    EXPECT_EQ(road.RoadHalfWidth(), 0.4f);
}

TEST_F(SmoothLineRoadTest, APointWithoutATravelDirectionCollapsesOntoItself) {
    SmoothLineRoadCreator& road =
        Road({{0, 0, 0}, {3, 0, 0}, {3, 0, 0}}, SmoothLineRoadCreator::Space::XY);
    const auto mesh = road.BuildRoadMesh();
    // Vertices 8 to 15 are those of point 1, whose next point lies in the same place. The step
    // between them is zero, so width and thickness both vanish and the eight vertices meet at the
    // point without becoming NaN.
    for (int k = 8; k < 16; ++k)
        EXPECT_EQ(mesh->vertices[static_cast<std::size_t>(k)], glm::vec3(3, 0, 0)) << k;
    EXPECT_NE(mesh->vertices[0], glm::vec3(0, 0, 0));  // the first point has a direction
}

TEST_F(SmoothLineRoadTest, WithAutoUpdateTheMeshIsRebuiltEveryFrame) {
    SmoothLineRoadCreator& road = Road({{0, 0, 0}, {1, 0, 0}}, SmoothLineRoadCreator::Space::XZ);
    Step();
    // Automatic update is off unless asked for, so a frame alone leaves the mesh filter empty.
    EXPECT_FALSE(road.meshFilter->sharedMesh);
    road.autoUpdate = true;
    Step();
    const auto first = road.meshFilter->sharedMesh;
    ASSERT_TRUE(first);
    Step();
    EXPECT_NE(road.meshFilter->sharedMesh, first);
}

TEST_F(SmoothLineRoadTest, APathFollowerTravelsAtItsSpeedFacingAlong) {
    PathFollower* follower = nullptr;
    Build([&] {
        auto& path = CreateObject("Path").AddComponent<SmoothLine>();
        path.smoothPoints = {{0, 0, 0}, {0, 0, 6}};
        path.nodes = path.smoothPoints;
        follower = &CreateObject("Car").AddComponent<PathFollower>();
        follower->smoothLine = &path;
    });
    RunFor(1.0f);
    // One second gives 3 units, so the follower's own speed is 3 units a second.
    EXPECT_NEAR(follower->distanceTravelled, 3.0f, 1e-4);
    const engine::Transform& car = follower->transform();
    EXPECT_NEAR(car.position().z, 3.0f, 1e-4);
    EXPECT_NEAR((car.rotation() * glm::vec3(0, 0, 1)).z, 1.0f, 1e-5);
    // Three seconds would make 9 units, but the path is only 6 long.
    RunFor(2.0f);  // Stop holds it at the end
    EXPECT_NEAR(car.position().z, 6.0f, 1e-4);
}

TEST_F(SmoothLineRoadTest, APathPlacerShowsItsSamplePointsWhenSelected) {
    PathPlacer* placer = nullptr;
    Build([&] {
        auto& object = CreateObject("Path");
        auto& path = object.AddComponent<SmoothLine>();
        // Only the nodes are given here, not the smooth points, so correct spheres depend on the
        // curve being rebuilt before it is sampled.
        path.nodes = {{0, 0, 0}, {10, 0, 0}};
        path.anchors.resize(2);
        placer = &object.AddComponent<PathPlacer>();
        placer->numObject = 5;
    });
    placer->Init();
    ASSERT_TRUE(placer->smoothLine);
    engine::DebugDraw::SetEnabled(true);
    placer->OnDrawGizmosSelected();  // rebuilds the curve first
    std::vector<float> xs;
    for (const auto& sphere : engine::DebugDraw::Spheres()) {
        xs.push_back(sphere.center.x);
        EXPECT_EQ(sphere.radius, 0.5f);
        EXPECT_EQ(sphere.color, glm::vec4(1, 0.92156863f, 0.015686275f, 1));
    }
    // Five objects over a length of 10 stand 10 / 5 = 2 apart, starting at 0. The end of the path
    // at 10 gets no sphere.
    EXPECT_THAT(xs, ElementsAre(0, 2, 4, 6, 8));
}

}  // namespace
