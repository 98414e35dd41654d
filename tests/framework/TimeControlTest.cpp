/*
 * Checks how the game's time scale is changed, at once or smoothly, and how the physics step and
 * the mixer pitches go along with it. Requests go through static calls on TimeControl, while a
 * TimeController in the scene carries the smooth ones out over the frames. Smooth changes advance
 * by scaled time and may be ignored, queued or put in place of the running one, depending on the
 * control type. The music pitch moves by unscaled time instead. The scale is global engine state,
 * so the order of requests within a test matters.
 */
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsStep.h"
#include "game/framework/TimeController.h"
#include "tests/support/EngineFixture.h"

#include <memory>
#include <vector>

namespace {

using engine::Time;
using game::TimeControl;
using game::TimeController;
using Control = TimeControl::ControlType;

// Gives each group a mixer of its own, so the effects and the music share none.
std::shared_ptr<engine::AudioMixerGroup> MakeGroup(const char* name) {
    return std::make_shared<engine::AudioMixerGroup>(
        engine::AudioMixerGroup{name, std::make_shared<engine::AudioMixer>()});
}

class TimeControlTest : public testing_support::EngineFixture {
protected:
    // The closing step runs the controller's first frame, which brings the effects pitch to the
    // scale before a test reads it.
    TimeControlTest() {
        Build([&] {
            controller = &CreateObject("TimeController").AddComponent<TimeController>();
            controller->soundEffectMixerGroup = effects;
            controller->musicMixerGroup = music;
        });
        Step();
    }

    float EffectsPitch() const { return effects->pitch(); }
    float MusicPitch() const { return music->pitch(); }

    // Steps until no change runs, recording the scale after every frame.
    std::vector<float> RunChanges(float timeout = 10.0f) {
        // The predicate records before it tests, so the last entry is the scale at which the
        // change was found to be over.
        std::vector<float> scales;
        RunUntil(
            [&] {
                scales.push_back(Time::timeScale());
                return !TimeControl::IsWorking();
            },
            timeout);
        return scales;
    }

    // Member initialisers run before the constructor body, so both groups exist when it hands them
    // to the controller.
    std::shared_ptr<engine::AudioMixerGroup> effects = MakeGroup("Effects");
    std::shared_ptr<engine::AudioMixerGroup> music = MakeGroup("Music");
    TimeController* controller = nullptr;
};

TEST_F(TimeControlTest, ASmoothChangeStepsByTheScaledFrameAndEndsOnTheTarget) {
    EXPECT_EQ(EffectsPitch(), 1.0f) << "the first frame sets the effects pitch to the scale";
    ASSERT_EQ(TimeControl::instance(), controller);

    // The first step is taken inside the call: 1 - 2/60 = 0.967.
    TimeControl::SmoothChangeTimeScale(0.2f, 2.0f, Control::StartIfNotWorking, false, 0.0f);
    EXPECT_TRUE(TimeControl::IsWorking());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f - 2.0f * kDt) << "the first step comes at once";
    // The same request while it runs is ignored.
    TimeControl::SmoothChangeTimeScale(0.2f, 2.0f, Control::StartIfNotWorking, false, 0.0f);
    float previous = Time::timeScale();
    Step();
    // The frame time is itself scaled, so the steps shrink as the scale falls. Going from 1 to 0.2
    // at speed 2 takes about ln(5) / 2 = 0.8 s of real time, not the 0.4 s of a steady fall.
    EXPECT_FLOAT_EQ(Time::timeScale(), previous - 2.0f * Time::deltaTime());
    const std::vector<float> scales = RunChanges();
    for (std::size_t i = 1; i < scales.size(); ++i) EXPECT_LE(scales[i], scales[i - 1]);
    EXPECT_EQ(Time::timeScale(), 0.2f);
    // The physics step keeps its ratio to the scale: 0.02 x 0.2 = 0.004 s.
    EXPECT_FLOAT_EQ(engine::PhysicsStep::fixedDeltaTime(), 0.02f * 0.2f);
    EXPECT_EQ(EffectsPitch(), 1.0f) << "mixers left alone";
    EXPECT_EQ(TimeControl::LastWorkTime(), Time::realtimeSinceStartup());
    // About 0.4 of scale at 2 a scaled second.
    EXPECT_GT(Time::unscaledTime(), 0.4f);

    // Queued: runs once the running change is over.
    TimeControl::SmoothChangeTimeScale(0.1f, 1.0f, Control::StartIfNotWorking, false, 0.0f);
    TimeControl::SmoothChangeTimeScale(0.6f, 1.0f, Control::AddToQueue, false, 0.0f);
    RunUntil([] { return Time::timeScale() == 0.1f; });
    // One frame after the first change lands on 0.1 the queued one is already raising the scale,
    // starting from there.
    Step();
    EXPECT_GT(Time::timeScale(), 0.1f);
    RunChanges();
    EXPECT_EQ(Time::timeScale(), 0.6f);
}

TEST_F(TimeControlTest, ChangeThenNormalizeTakesTheEffectsPitchDownAndBack) {
    TimeControl::SmoothChangeThenNormalize(0.3f, 1.0f, Control::AddToQueue, true);
    float lowest = 1.0f;
    ASSERT_TRUE(RunUntil([&] {
        EXPECT_EQ(EffectsPitch(), Time::timeScale());
        lowest = std::min(lowest, Time::timeScale());
        return !TimeControl::IsWorking() && Time::timeScale() == 1.0f;
    }));
    // The fall lands on its target without overshooting before the return begins.
    EXPECT_EQ(lowest, 0.3f);
    EXPECT_EQ(EffectsPitch(), 1.0f);
    EXPECT_FLOAT_EQ(engine::PhysicsStep::fixedDeltaTime(), 0.02f);
}

TEST_F(TimeControlTest, TheReturnWaitsItsScaledPause) {
    TimeControl::SmoothChangeThenNormalize(0.5f, 10.0f, 10.0f, 2.0f, Control::AddToQueue, false);
    // The exact comparison works because a change ends on its target value and the pause keeps it
    // there.
    RunUntil([] { return Time::timeScale() == 0.5f; });
    const float reached = Time::unscaledTime();
    RunUntil([] { return Time::timeScale() > 0.5f; });
    // 0.5 x 2 scaled seconds at scale 0.5: about 2 s of real time.
    EXPECT_NEAR(Time::unscaledTime() - reached, 2.0f, 2 * kDt);
    RunChanges();
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(TimeControlTest, AnImmediateRequestStopsTheRunningChangeWhereItIs) {
    TimeControl::SmoothChangeTimeScale(0.2f, 1.0f, Control::StartIfNotWorking, false, 0.0f);
    RunFor(0.25f);
    const float reached = Time::timeScale();
    ASSERT_GT(reached, 0.2f);
    TimeControl::SmoothChangeTimeScale(2.0f, 1.0f, Control::Immediate, false, 0.0f);
    // After 0.25 s at speed 1 the scale is about 0.78, and the new change adds its first step
    // inside the call, 0.78/60 = 0.013, giving about 0.79.
    EXPECT_FLOAT_EQ(Time::timeScale(), reached + Time::deltaTime())
        << "the new change starts from the scale reached";
    RunChanges();
    EXPECT_EQ(Time::timeScale(), 2.0f) << "the stopped change never comes back";
    // Gives a leftover of the stopped change time to show itself by pulling the scale back towards
    // 0.2.
    RunFor(0.5f);
    EXPECT_EQ(Time::timeScale(), 2.0f);
}

TEST_F(TimeControlTest, TheMusicPitchFollowsOnUnscaledTime) {
    engine::AudioSource* song = nullptr;
    Build([&] {
        song = &CreateObject("Music").AddComponent<engine::AudioSource>();
        song->clip = {"Theme", 60.0f};
        song->loop = true;
        song->outputAudioMixerGroup = music;
    });
    // A set target: reached at the speed in unscaled time, even while the game stands still.
    TimeControl::SetImmediately(0.0f, true);
    EXPECT_EQ(EffectsPitch(), 0.0f);
    EXPECT_LT(engine::PhysicsStep::fixedDeltaTime(), 1e-6f) << "as short as the step goes";
    // The arguments are the speed, whether to follow the time scale, and the target. Scaled time
    // stands still here, so the pitch can move only by unscaled time.
    TimeControl::SetMusicMixerPitchToScale(1.0f, false, 0.5f);
    EXPECT_EQ(TimeControl::GetLastMusicMixerScale(), 0.5f);
    Step(15);
    // 16 steps of 1/60 bring the pitch from 1 to 0.733. Another half second would carry it to
    // 0.233, so the next check also shows that it stops at 0.5.
    EXPECT_NEAR(MusicPitch(), 1.0f - 16 * kDt, 1e-4f) << "a step at once, then one a frame";
    RunFor(0.5f);
    EXPECT_EQ(MusicPitch(), 0.5f);
    song->Play();
    EXPECT_EQ(engine::AudioLog::Played().back().pitch, 0.5f) << "heard at the group's pitch";

    // Following the time scale: the pitch moves with a smooth slow motion and settles on it.
    TimeControl::SetImmediately(1.0f, true);
    TimeControl::SmoothChangeTimeScale(0.25f, 1.5f, Control::Immediate, true, 0.0f);
    // When following, the target argument of 0 is not used. The pitch starts at 0.5 while the
    // scale is still near 1, so it first climbs and then comes down with the scale, by at most
    // 0.5/60 = 0.0083 a frame.
    TimeControl::SetMusicMixerPitchToScale(0.5f, true, 0.0f);
    EXPECT_EQ(TimeControl::GetLastMusicMixerScale(), 0.5f) << "a followed target is not kept";
    float last = MusicPitch();
    ASSERT_TRUE(RunUntil([&] {
        EXPECT_LE(std::abs(MusicPitch() - last), 0.5f * kDt + 1e-6f) << "one small step a frame";
        last = MusicPitch();
        // The scale may settle first, so the run lasts until the pitch has caught up with it.
        return !TimeControl::IsWorking() && MusicPitch() == Time::timeScale();
    }));
    EXPECT_EQ(MusicPitch(), 0.25f);
}

TEST_F(TimeControlTest, TheNewestControllerTakesOver) {
    // Refers to the game object, which outlives its controller component. The fixture's controller
    // pointer dangles once the newer one has taken over.
    engine::GameObject& older = controller->gameObject();
    TimeController* newer = nullptr;
    Build([&] { newer = &CreateObject("Newer").AddComponent<TimeController>(); });
    Step(2);
    EXPECT_EQ(TimeControl::instance(), newer);
    EXPECT_FALSE(older.GetComponent<TimeController>()) << "the older one is destroyed";

    engine::Destroy(newer->gameObject());
    Step();
    EXPECT_EQ(TimeControl::instance(), nullptr);
    // Setting the scale at once needs no controller, and the physics step still follows: 0.02 x
    // 0.5 = 0.01 s. A smooth change does need one, so the request below is logged as an error and
    // starts nothing.
    TimeControl::SetImmediately(0.5f, true);
    EXPECT_EQ(Time::timeScale(), 0.5f);
    EXPECT_FLOAT_EQ(engine::PhysicsStep::fixedDeltaTime(), 0.01f);
    TimeControl::SmoothChangeTimeScale(1.0f, 1.0f, Control::AddToQueue, false, 0.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no TimeController"));
    EXPECT_FALSE(TimeControl::IsWorking());
}

}  // namespace
