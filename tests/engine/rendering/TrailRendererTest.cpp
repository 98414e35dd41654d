/*
 * Checks that a moving trail lays points by distance and loses them by age, and that autodestruct
 * removes the object once no point is left.
 */
#include "engine/core/GameObject.h"
#include "engine/rendering/TrailRenderer.h"
#include "tests/support/EngineFixture.h"

namespace {

using TrailRendererTest = testing_support::EngineFixture;

TEST_F(TrailRendererTest, AMovingTrailLaysPointsThatFadeAfterItsTime) {
    engine::TrailRenderer* trail = nullptr;
    Build([&] {
        trail = &CreateObject("Wheel").AddComponent<engine::TrailRenderer>();
        trail->time = 1.0f;
        trail->minVertexDistance = 0.5f;
    });
    for (int frame = 0; frame < 30; ++frame) {
        trail->transform().Translate({0.1f, 0, 0});
        Step();
    }
    // 3 units at most every half unit.
    EXPECT_GE(trail->positionCount(), 6);
    // Six gaps of 0.5 fit into 3 units, which makes 7 points with both ends; the limits leave one
    // either way.
    EXPECT_LE(trail->positionCount(), 8);
    // With no new points laid, the newest one is gone after the trail's time of 1 second.
    trail->emitting = false;
    RunFor(1.0f);
    EXPECT_EQ(trail->positionCount(), 0);
    EXPECT_FALSE(trail->gameObject().IsDestroyRequested());  // no autodestruct
}

TEST_F(TrailRendererTest, AnAutodestructTrailGoesWithItsObjectOnceItsPointsHaveFaded) {
    // Reads as false once the component is destroyed, where a plain pointer would dangle.
    engine::Ref<engine::TrailRenderer> trail;
    Build([&] {
        trail = &CreateObject("Trail").AddComponent<engine::TrailRenderer>();
        trail->time = 0.5f;
        trail->autodestruct = true;
    });
    RunFor(0.4f);
    EXPECT_TRUE(trail);  // standing still, its first point still shows
    RunFor(0.2f);
    EXPECT_FALSE(trail);
}

}  // namespace
