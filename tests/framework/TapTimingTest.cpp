/*
 * Drives a TapTiming bar with simulated touches, frame by frame, and checks when it decides and at
 * which value. MakeBar builds the scene, then a press, some steps and a release travel through the
 * TouchController to the bar, whose decisions land in a list on the fixture and on a recorded
 * event bus. A touch reaches the bar while it has input subscribed, by auto activation or by
 * ActivateInput. The expected times rest on 60 frames a second.
 */
#include "engine/input/Input.h"
#include "engine/platform/Haptics.h"
#include "engine/rendering/DebugDraw.h"
#include "game/framework/Easings.h"
#include "game/framework/TapTiming.h"
#include "game/framework/TouchController.h"
#include "tests/support/EngineFixture.h"

#include <vector>

namespace {

using game::EventName;
using game::TapTiming;
using TapType = TapTiming::TapType;

// The bar pointer stays null until MakeBar has run, so a test calls that first. Every decision is
// appended to the list, which lets a test tell one decision from two.
class TapTimingTest : public testing_support::EngineFixture {
protected:
    // A bar of that type on a scene with touch input; input subscribed at once for the single-tap
    // and custom types.
    TapTiming& MakeBar(TapType type, TapTiming::LoopType loop = TapTiming::LoopType::Yoyo) {
        Build([&] {
            CreateObject("Input").AddComponent<game::TouchController>();
            bar = &CreateObject("Bar").AddComponent<TapTiming>();
            bar->tapType = type;
            bar->loopType = loop;
            bar->autoActivateInput = true;
            bar->onDecisionComplete.AddListener([this](float v) { decisions.push_back(v); });
        });
        return *bar;
    }
    // Runs a whole touch, press and release, including the frames it needs, so callers can check
    // the decisions straight after it.
    void TouchEnd() { Tap(kOnScreen); }

    static constexpr glm::vec2 kOnScreen{540, 800};
    TapTiming* bar = nullptr;
    std::vector<float> decisions;
    testing_support::BusRecorder bus{{EventName::TapTimingDecisionComplete}};
};

TEST_F(TapTimingTest, CustomModeDecidesAtTheFedValueOnTheTouchEnd) {
    TapTiming& timing = MakeBar(TapType::Custom);
    std::vector<float> moved;
    std::vector<float> custom;
    timing.onMoveUpdateEvent.AddListener([&](float v) { moved.push_back(v); });
    Step();
    timing.Startover();
    EXPECT_EQ(timing.currentValue, 0.0f);
    EXPECT_TRUE(timing.isWaitingInput);
    // A listener added this way serves one decision: it gets the value once and is then removed,
    // which the listener count of 0 below confirms.
    timing.AddCustomDecisionCompleteEvent([&](float v) { custom.push_back(v); });
    timing.CustomValueSet(0.7f);
    EXPECT_EQ(moved, std::vector<float>{0.7f});

    engine::Input::Press(0, kOnScreen);
    Step();
    EXPECT_TRUE(decisions.empty()) << "the press decides nothing";
    engine::Input::Release(0);
    Step();
    EXPECT_EQ(decisions, std::vector<float>{0.7f});
    EXPECT_EQ(custom, std::vector<float>{0.7f});
    EXPECT_FALSE(timing.isWaitingInput);
    EXPECT_EQ(bus.Last(EventName::TapTimingDecisionComplete).As<float>(), 0.7f);
    EXPECT_EQ(timing.customDecisionComplete.listenerCount(), 0);
    EXPECT_EQ(engine::Haptics::Played().back(), engine::HapticPattern::HeavyImpact);
    engine::DebugDraw::SetEnabled(true);
    timing.OnDrawGizmos();
    ASSERT_EQ(engine::DebugDraw::Spheres().size(), 1u);
    EXPECT_EQ(engine::DebugDraw::Spheres()[0].center, glm::vec3(0.7f, 0.0f, 0.0f));
    // The decision switched input off: further touches decide nothing.
    TouchEnd();
    EXPECT_EQ(decisions.size(), 1u);
}

TEST_F(TapTimingTest, SingleTapSweepsBackAndForthUntilTheTouchEndBrakesIt) {
    TapTiming& timing = MakeBar(TapType::SingleTap);
    Step(30);
    // A sweep takes one second, so 30 frames are half of it and the eased value is 0.5. At 60
    // frames the bar is at the top, and at 120 it is back at 0.
    EXPECT_NEAR(timing.currentValue, game::Easings::EaseInOutSine(0.5f), 1e-4f);
    Step(30);
    EXPECT_NEAR(timing.currentValue, 1.0f, 1e-4f);
    Step(60);
    EXPECT_NEAR(timing.currentValue, 0.0f, 1e-4f);
    Step(20);
    EXPECT_GT(timing.currentValue, 0.0f) << "it keeps sweeping";
    EXPECT_TRUE(decisions.empty());

    // Lifted: it moves on for stopDuration (0.1 s) with falling speed, then decides where it
    // rests.
    engine::Input::Press(0, kOnScreen);
    Step();
    engine::Input::Release(0);
    const float atRelease = timing.currentValue;
    std::vector<float> steps;
    float last = atRelease;
    // Each entry is the distance moved in one frame. The 0.1 s brake is 6 frames at 60 a second,
    // and rounding may add one, so the cap of 8 ends the loop even if no decision comes.
    for (int frame = 0; frame < 8 && decisions.empty(); ++frame) {
        Step();
        steps.push_back(timing.currentValue - last);
        last = timing.currentValue;
    }
    ASSERT_EQ(decisions.size(), 1u);
    EXPECT_GT(timing.currentValue, atRelease);
    EXPECT_EQ(decisions[0], timing.currentValue);
    EXPECT_GE(steps.size(), 6u) << "about stopDuration of braking frames";
    EXPECT_LE(steps.size(), 7u);
    EXPECT_EQ(steps.back(), 0.0f) << "at rest when it decides";
    Step(30);
    EXPECT_EQ(timing.currentValue, decisions[0]) << "the value is frozen";
    EXPECT_EQ(bus.Count(EventName::TapTimingDecisionComplete), 1);
}

TEST_F(TapTimingTest, RepetitiveTapsStepUpFallAndStopThemselves) {
    TapTiming& timing = MakeBar(TapType::RepetitiveTap);
    std::vector<float> stepping;
    timing.onMoveUpdateEvent.AddListener([&](float v) { stepping.push_back(v); });
    // Auto activation does not cover this type, so the test subscribes the bar itself.
    timing.ActivateInput();
    Step();
    engine::Input::Press(0, kOnScreen);
    Step();
    const float tappedAt = engine::Time::time();
    Step(11);
    // One frame for the press plus 11 more give 12 updates, 12/60 = 0.2 s, which is the full 1/5 s
    // sweep of a step. The step lifts the bar from 0 to 0.12.
    ASSERT_EQ(stepping.size(), 12u) << "0.2 s: the step's sweep at speed 5";
    EXPECT_EQ(stepping.back(), 0.12f);
    engine::Input::Release(0);
    Step(6);
    const float before = timing.currentValue;
    EXPECT_LT(before, 0.12f) << "falling after the step";
    Step();
    // The fall in a frame shrinks with the height: just under 0.12 it is about 0.1 x 0.88 / 60 =
    // 0.0015.
    EXPECT_NEAR(before - timing.currentValue, kDt * 0.1f * (1.0f - before), 1e-6f)
        << "slower the higher it is";

    // The automatic stop comes stopTime (0.5 s) after the tap at value 0, then the brake's 0.1 s.
    ASSERT_TRUE(RunUntil([&] { return !decisions.empty(); }, 2.0f));
    EXPECT_NEAR(engine::Time::time() - tappedAt, 0.5f + 0.1f, 2 * kDt);
    EXPECT_EQ(decisions[0], timing.currentValue);
}

TEST_F(TapTimingTest, EveryRepetitiveTapReschedulesTheAutomaticStop) {
    TapTiming& timing = MakeBar(TapType::RepetitiveTap);
    timing.ActivateInput();
    Step();
    TouchEnd();
    RunFor(0.3f);
    const float v = timing.currentValue;
    engine::Input::Press(0, kOnScreen);
    Step();
    const float secondTap = engine::Time::time();
    engine::Input::Release(0);
    ASSERT_TRUE(RunUntil([&] { return !decisions.empty(); }, 2.0f));
    // The wait depends on the value at the tap: 70 % of stopTime shrinks as the value rises and 30
    // % is fixed, with the brake's 0.1 s on top. Here v is about 0.11, so the sum is 0.31 + 0.15 +
    // 0.1 = 0.56 s. Had the first tap's stop stayed in force, the decision would come about 0.3 s
    // after the second tap.
    const float expected = (1.0f - v) * 0.5f * 0.7f + 0.5f * 0.3f + 0.1f;
    EXPECT_NEAR(engine::Time::time() - secondTap, expected, 2 * kDt);
    EXPECT_GT(decisions[0], 0.12f) << "two steps up";
}

TEST_F(TapTimingTest, HoldAndReleaseOneShotRestsAtTheTopUntilTheFingerLifts) {
    TapTiming& timing = MakeBar(TapType::HoldAndRelease, TapTiming::LoopType::OneShot);
    timing.ActivateInput();
    Step();
    engine::Input::Press(0, kOnScreen);
    // Longer than the sweep up, so the bar must hold its top value; reaching the top does not
    // decide by itself.
    RunFor(1.5f);
    EXPECT_EQ(timing.currentValue, 1.0f);
    EXPECT_TRUE(decisions.empty());
    engine::Input::Release(0);
    ASSERT_TRUE(RunUntil([&] { return !decisions.empty(); }, 1.0f));
    // The brake that follows the lift cannot push the value past 1.
    EXPECT_EQ(decisions[0], 1.0f);
}

TEST_F(TapTimingTest, InputSwitchesByRegistrationNotByCount) {
    TapTiming& timing = MakeBar(TapType::Custom);
    Step();
    timing.Startover();
    timing.ActivateInput();  // a second registration: each touch reaches the bar twice
    TouchEnd();
    // One touch yields two decisions, because both registrations are served although the first
    // decision switches input off.
    EXPECT_EQ(decisions.size(), 2u);

    timing.Startover();
    timing.ActivateInput();
    timing.DeactivateInput();
    timing.DeactivateInput();
    // The list holds the bar's subscriptions, so once it is empty a touch has no way to reach the
    // bar.
    EXPECT_TRUE(timing.eventList().empty());
    TouchEnd();
    EXPECT_EQ(decisions.size(), 2u) << "every registration went";

    timing.customInput = true;
    timing.ActivateInput();
    TouchEnd();
    EXPECT_EQ(decisions.size(), 2u) << "custom input never subscribes";
    // With custom input the caller reports the touch end directly, without any subscription.
    timing.TouchEndCustomCall();
    EXPECT_EQ(decisions.size(), 3u);
}

TEST_F(TapTimingTest, StopOnAnInactiveObjectDecidesNothing) {
    TapTiming& timing = MakeBar(TapType::Custom);
    Step();
    timing.Startover();
    timing.gameObject().SetActive(false);
    // The refused stop leaves the bar waiting, so neither a decision nor a change of state comes
    // in the next 10 frames.
    timing.Stop(10.0f, nullptr);
    Step(10);
    EXPECT_TRUE(decisions.empty());
    EXPECT_TRUE(timing.isWaitingInput);
}

}  // namespace
