/*
 * Drives the tween helpers on real engine objects and checks values part-way through as well as at
 * the end. Each test creates its targets through the fixture, starts tweens, then moves time on
 * with Step or RunFor, so nothing is expected to change until time passes. Callbacks append to
 * local lists, and the order of the entries shows which stage ran first. The tests also cover
 * tweens that end early, by a kill, by a destroyed target or by a path that has already finished.
 */
#include "game/framework/TweenExtensions.h"

#include "engine/animation/Animator.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "tests/support/EngineFixture.h"

#include <gmock/gmock.h>

#include <vector>

namespace {

using engine::Ease;
using game::TweenExtensions;
using testing::ElementsAre;

using TweenExtensionsTest = testing_support::EngineFixture;

TEST_F(TweenExtensionsTest, FieldOfViewBlendShapeAndAnimatorFloatTweens) {
    auto& object = CreateObject("Character");
    auto& camera = object.AddComponent<engine::VirtualCamera>();
    auto& face = object.AddComponent<engine::SkinnedMeshRenderer>();
    auto& animator = object.AddComponent<engine::Animator>();
    camera.lens.fieldOfView = 60.0f;
    face.blendShapeWeights = {0.0f, 0.0f};
    auto fov = TweenExtensions::DOFOV(camera, 40.0f, 1.0f, Ease::Linear);
    TweenExtensions::DOBlendShape(face, 1, 100.0f, 1.0f, Ease::Linear, true);
    TweenExtensions::DOAnimatorFloat(animator, "Happiness", 1.0f, 0.2f);
    // A third of the way: 60 - 20 * 0.333 gives 53.34. The weight reads 33 rather than 33.3
    // because this call asks for whole values, and the 0.2 second animator tween is already done.
    Step(1, 0.333f);
    EXPECT_FLOAT_EQ(camera.lens.fieldOfView, 53.34f);
    EXPECT_EQ(face.GetBlendShapeWeight(1), 33.0f);
    EXPECT_EQ(animator.GetFloat("Happiness"), 1.0f);
    // Killing by target counts just the camera's tween, so the blend shape still reaches 100 in
    // the next step.
    EXPECT_EQ(engine::Tweens::Kill(camera), 1);
    EXPECT_FALSE(fov.IsActive());
    Step(1, 1.0f);
    EXPECT_FLOAT_EQ(camera.lens.fieldOfView, 53.34f);
    EXPECT_EQ(face.GetBlendShapeWeight(1), 100.0f);
}

// The callbacks from Note hold a pointer to this object, so it must stay in place for as long as
// the sequence can call them.
struct PunchCalls {
    std::vector<std::string> calls;
    std::function<void()> Note(std::string what) {
        return [this, what] { calls.push_back(what); };
    }
};

TEST_F(TweenExtensionsTest, SafePunchScaleSettlesGrowsAndSettlesBack) {
    auto& counter = CreateObject("Counter");
    counter.transform().SetLocalScale(glm::vec3(0.5f));
    PunchCalls punch;
    TweenExtensions::SafePunchScale(counter.transform(), 1.2f, 1.0f, 1.0f, punch.Note("complete"),
                                    punch.Note("grown"));
    // The scale first settles from 0.5 to the base of 1, peaks at 1.2 by 0.55 seconds and is back
    // at 1 by the full second.
    Step(1, 0.1f);
    EXPECT_EQ(counter.transform().localScale(), glm::vec3(1.0f));
    Step(1, 0.45f);
    EXPECT_EQ(counter.transform().localScale(), glm::vec3(1.2f));
    EXPECT_THAT(punch.calls, ElementsAre("grown"));
    Step(1, 0.45f);
    EXPECT_EQ(counter.transform().localScale(), glm::vec3(1.0f));
    EXPECT_THAT(punch.calls, ElementsAre("grown", "complete"));
}

TEST_F(TweenExtensionsTest, SafePunchScaleOnAnObjectDestroyedDuringTheGrowthStopsAtTheNextCheck) {
    auto& counter = CreateObject("Counter");
    PunchCalls punch;
    auto sequence = TweenExtensions::SafePunchScale(
        counter.transform(), glm::vec3(1.2f, 1.5f, 1.0f), glm::vec3(1.0f), 1.0f,
        punch.Note("complete"), punch.Note("grown"));
    Step(1, 0.3f);
    engine::Destroy(counter);
    Step(1, 0.1f);
    EXPECT_TRUE(sequence.IsActive());
    // The growth still reports its end at the check after it, but the sequence then stops, so
    // "complete" is never noted.
    Step(1, 0.3f);
    EXPECT_THAT(punch.calls, ElementsAre("grown"));
    EXPECT_FALSE(sequence.IsActive());
    RunFor(1.0f);
    EXPECT_THAT(punch.calls, ElementsAre("grown"));
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(TweenExtensionsTest, TwoTriggersOnOnePathFireEachAtItsWaypoint) {
    auto& walker = CreateObject("Walker");
    std::vector<glm::vec3> points{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}};
    std::vector<int> allWaypoints;
    std::vector<std::string> triggers;
    // Points one unit apart over 5 seconds at linear ease make x roughly equal the elapsed
    // seconds, so waypoint 2 falls before the first pause at 2.5 and waypoint 4 after it.
    auto path = engine::Tweens::Path(walker.transform(), points, 5.0f, engine::PathType::CatmullRom)
                    .SetEase(Ease::Linear)
                    .OnWaypointChange([&](int i) { allWaypoints.push_back(i); });
    TweenExtensions::Trigger(path, 2, [&] {
        triggers.push_back("2");
        EXPECT_NEAR(walker.transform().position().x, 2.0f, 0.05f);
    });
    TweenExtensions::Trigger(path, 4, [&] {
        triggers.push_back("4");
        EXPECT_NEAR(walker.transform().position().x, 4.0f, 0.05f);
    });
    RunFor(2.5f);
    EXPECT_THAT(triggers, ElementsAre("2"));
    RunFor(3.0f);
    EXPECT_THAT(triggers, ElementsAre("2", "4"));
    // The path's own waypoint callback still receives each index, so Trigger must add to it and
    // not replace it.
    EXPECT_THAT(allWaypoints, ElementsAre(0, 1, 2, 3, 4, 5));
    // The path has ended, so a new trigger comes back inactive and its callback isn't run.
    const engine::TweenHandle done =
        TweenExtensions::Trigger(path, 1, [&] { triggers.push_back("late"); });
    EXPECT_FALSE(done.IsActive());
    EXPECT_THAT(triggers, ElementsAre("2", "4"));
}

}  // namespace
