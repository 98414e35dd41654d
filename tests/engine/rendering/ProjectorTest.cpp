/*
 * Checks which points a projector covers, by moving one point at a time just inside or outside a
 * border of its frustum, in both projections, or onto an ignored layer.
 */
#include "engine/core/GameObject.h"
#include "engine/rendering/Projector.h"
#include "tests/support/EngineFixture.h"

namespace {

class ProjectorTest : public testing_support::EngineFixture {};

TEST_F(ProjectorTest, CoversWhatLiesInItsFrustumOffTheIgnoredLayers) {
    auto& object = CreateObject("Projector");
    object.transform().SetPosition({0.0f, 10.0f, 0.0f});
    object.transform().SetEulerAngles({90.0f, 0.0f, 0.0f});  // straight down
    auto& projector = object.AddComponent<engine::Projector>();
    projector.nearClipPlane = 1.0f;
    projector.farClipPlane = 20.0f;
    // A bit mask: bit 5 excludes layer 5, so the same point is covered on layer 0 and not on layer
    // 5.
    projector.ignoreLayers = 1 << 5;
    struct Case {
        bool orthographic;
        glm::vec3 point;
        int layer;
        bool covered;
    };
    // Perspective at 60°: at 10 below, half the height is 10 tan 30° = 5.77; orthographic 10.
    for (const Case& c : {Case{false, {0, 0, 0}, 0, true}, Case{false, {0, 0, 5.7f}, 0, true},
                          Case{false, {0, 0, 5.9f}, 0, false}, Case{false, {0, 0, 0}, 5, false},
                          Case{false, {0, 9.5f, 0}, 0, false},
                          Case{false, {0, -10.5f, 0}, 0, false}, Case{true, {0, 0, 9.9f}, 0, true},
                          Case{true, {9.9f, 0, 0}, 0, true}, Case{true, {0, 0, 10.1f}, 0, false}}) {
        // Looking down from y 10, a point at y 9.5 is 0.5 away, nearer than the near plane at 1,
        // and one at y -10.5 is 20.5 away, past the far plane at 20.
        projector.orthographic = c.orthographic;
        EXPECT_EQ(projector.Covers(c.point, c.layer), c.covered)
            << c.orthographic << " " << c.point.x << "," << c.point.y << "," << c.point.z;
    }
}

}  // namespace
