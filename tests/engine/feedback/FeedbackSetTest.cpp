/*
 * Plays feedback sets on a running engine and checks what their steps do to other objects: haptics
 * played, a particle system moved and started, the owner moved, a camera's noise raised. The step
 * lists are filled before Play, which takes a place and an intensity, and time then passes through
 * RunFor so that delays and durations can elapse.
 */
#include "engine/feedback/FeedbackSet.h"

#include "engine/cameras/VirtualCamera.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Haptics.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/VectorChecks.h"

namespace {

using engine::FeedbackSet;

class FeedbackSetTest : public testing_support::EngineFixture {};

TEST_F(FeedbackSetTest, StepsRunAfterTheirDelaysAndTheSetLastsUntilItsLastStep) {
    engine::GameObject& owner = CreateObject("EnergyHit");
    auto& set = owner.AddComponent<FeedbackSet>();
    auto& particles = CreateObject("Sparks").AddComponent<engine::ParticleSystem>();
    set.haptics = {{.delay = 0.0f, .pattern = engine::HapticPattern::LightImpact},
                   {.delay = 0.5f, .pattern = engine::HapticPattern::HeavyImpact}};
    set.particles = {{.system = &particles, .delay = 0.25f}};
    set.motions = {{.kind = FeedbackSet::MotionKind::MoveBy,
                    .amount = {0.0f, 2.0f, 0.0f},
                    .delay = 0.5f,
                    .duration = 1.0f}};
    // The latest end counts, not the sum: the motion ends at 0.5 + 1.0 = 1.5, after the last
    // haptic at 0.5.
    EXPECT_FLOAT_EQ(set.TotalDuration(), 1.5f);

    set.Play({3.0f, 0.0f, 4.0f});
    EXPECT_EQ(engine::Haptics::Played().size(), 1u);
    // Stops at 0.3 and then 0.6, a little past the delays of 0.25 and 0.5, so frame rounding does
    // not decide the result.
    RunFor(0.3f);
    EXPECT_TRUE(particles.isPlaying());
    testing_support::ExpectNear(particles.transform().position(), {3.0f, 0.0f, 4.0f}, "particles");
    RunFor(0.3f);
    EXPECT_EQ(engine::Haptics::Played().back(), engine::HapticPattern::HeavyImpact);
    EXPECT_TRUE(set.IsPlaying());
    RunFor(1.0f);
    EXPECT_FALSE(set.IsPlaying());
    // The motion is relative to where the owner stood; the place given to Play moved only the
    // particles.
    testing_support::ExpectNear(owner.transform().localPosition(), {0.0f, 2.0f, 0.0f}, "moved");
}

TEST_F(FeedbackSetTest, AShakeFadesTheCameraNoiseAndGivesTheCameraItsOwnNoiseBack) {
    auto& camera = CreateObject("Cam").AddComponent<engine::VirtualCamera>();
    camera.noise = {0.1f, 0.2f};
    auto& set = CreateObject("ShakeAndHaptic").AddComponent<FeedbackSet>();
    set.shakes = {{.duration = 0.5f, .amplitude = 2.0f, .frequency = 3.0f}};  // the live camera
    set.Play({}, 0.5f);
    // Amplitude is 2.0 * 0.5 = 1.0, while the frequency below stays at its full 3.0.
    EXPECT_FLOAT_EQ(camera.noise.amplitudeGain, 1.0f);  // scaled by the intensity
    EXPECT_FLOAT_EQ(camera.noise.frequencyGain, 3.0f);
    RunFor(0.25f);
    EXPECT_LT(camera.noise.amplitudeGain, 1.0f);
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(camera.noise.amplitudeGain, 0.1f);
    EXPECT_FLOAT_EQ(camera.noise.frequencyGain, 0.2f);
}

TEST_F(FeedbackSetTest, PlayingAgainStopsTheRunningStepsAndNoIntensityPlaysNothing) {
    auto& set = CreateObject("Lift").AddComponent<FeedbackSet>();
    set.motions = {{.amount = {0.0f, 1.0f, 0.0f}, .duration = 1.0f}};
    set.Play();
    RunFor(0.5f);
    // Zero intensity still ends the running play, so the object must stay where that left it.
    set.Play({}, 0.0f);
    EXPECT_FALSE(set.IsPlaying());
    const float stoppedAt = set.transform().localPosition().y;
    RunFor(1.0f);
    EXPECT_FLOAT_EQ(set.transform().localPosition().y, stoppedAt);
}

}  // namespace
