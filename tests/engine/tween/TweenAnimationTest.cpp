/*
 * Runs the tween component through its life: made in a scene, played by hand or on start, paused,
 * killed, and destroyed with its object. The tests set its public fields first and then let frames
 * pass, comparing the transform with where a linear tween of one second should stand. Later checks
 * build on the pose left by earlier ones, so the order of calls matters.
 */
#include "engine/tween/TweenAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::TweenAnimation;

class TweenAnimationTest : public testing_support::EngineFixture {
protected:
    TweenAnimation& Add(TweenAnimation::AnimationType type, glm::vec3 end, bool autoPlay) {
        TweenAnimation* animation = nullptr;
        Build([&] {
            // The fields are set inside Build so that they are in place before the component's
            // hooks run. Fields set after Add returns still count as long as no frame has passed
            // and Play hasn't been called.
            animation = &CreateObject("Beam").AddComponent<TweenAnimation>();
            animation->animationType = type;
            animation->endValue = end;
            animation->autoPlay = autoPlay;
            animation->easeType = engine::Ease::Linear;
        });
        return *animation;
    }
};

// An endless spin waits for Play, holds still while paused and goes on from there.
TEST_F(TweenAnimationTest, AnEndlessSpinPlaysPausesAndGoesOnFromWhereItStood) {
    auto& spin = Add(TweenAnimation::AnimationType::LocalRotate, {0.0f, 90.0f, 0.0f}, false);
    spin.isRelative = true;
    // Endless, and with Incremental each loop starts where the last one ended, so 90 degrees a
    // loop becomes a steady 90 degrees a second.
    spin.loops = -1;
    spin.loopType = engine::LoopType::Incremental;
    RunFor(0.5f);
    EXPECT_FALSE(spin.IsPlaying());
    EXPECT_NEAR(spin.transform().localEulerAngles().y, 0.0f, 1e-3f);

    spin.Play();
    RunFor(0.5f);
    EXPECT_TRUE(spin.IsPlaying());
    EXPECT_NEAR(spin.transform().localEulerAngles().y, 45.0f, 1.0f);
    spin.Pause();
    RunFor(1.0f);
    EXPECT_FALSE(spin.IsPlaying());
    EXPECT_NEAR(spin.transform().localEulerAngles().y, 45.0f, 1.0f);
    // Goes on from 45 degrees: the second spent paused adds nothing, and one more second of
    // turning gives 45 + 90 = 135.
    spin.Play();
    RunFor(1.0f);
    EXPECT_NEAR(spin.transform().localEulerAngles().y, 135.0f, 1.0f);
}

// Killed, the spin stays where it stood; played again it turns on from there.
TEST_F(TweenAnimationTest, AKilledSpinStaysWhereItStoodAndAFreshPlayGoesOnFromThere) {
    auto& spin = Add(TweenAnimation::AnimationType::LocalRotate, {0.0f, 90.0f, 0.0f}, false);
    spin.isRelative = true;
    spin.loops = -1;
    spin.loopType = engine::LoopType::Incremental;
    spin.Play();
    // One whole loop and half of the next: 90 + 45 = 135 degrees.
    RunFor(1.5f);
    spin.Kill();
    RunFor(0.5f);
    EXPECT_FALSE(spin.IsPlaying());
    EXPECT_NEAR(spin.transform().localEulerAngles().y, 135.0f, 1.0f);
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
    // The new tween is relative to the pose at this moment, so half a second more gives 135 + 45 =
    // 180.
    spin.Play();
    RunFor(0.5f);
    EXPECT_NEAR(spin.transform().localEulerAngles().y, 180.0f, 1.0f);
}

// Played on start, a move and a scale end where the scene set them; the tween dies with its
// object.
TEST_F(TweenAnimationTest, AutoPlayedTweensReachTheirEndAndDieWithTheirObject) {
    auto& move = Add(TweenAnimation::AnimationType::LocalMove, {0.0f, 2.0f, 0.0f}, true);
    auto& grow = Add(TweenAnimation::AnimationType::Scale, {1.0f, 3.0f, 1.0f}, true);
    // Set after Add but before the first frame, so the auto-played tween still picks it up.
    grow.delay = 0.5f;
    RunFor(1.1f);
    EXPECT_NEAR(move.transform().localPosition().y, 2.0f, 1e-3f);
    // After the delay, 1.1 - 0.5 = 0.6 seconds have been played: 1 + (3 - 1) * 0.6 = 2.2. The
    // tween is therefore still running when its object is destroyed below, and the count can reach
    // 0 just if it is removed with the object.
    EXPECT_NEAR(grow.transform().localScale().y, 2.2f, 0.1f);
    engine::Destroy(grow.gameObject());
    Step();
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
}

}  // namespace
