/*
 * Pins down how tweens and sequences behave over time: easing, loops, delays, callback order,
 * killing, and what happens when a target is destroyed. Most tests build a tween on a local float
 * or a scene object, advance time with Step or RunFor, and compare both the value and the recorded
 * events. A single Step with a long frame is used where one update must cross several boundaries,
 * while RunFor covers a span of time. Exact comparisons are deliberate where a tween has finished,
 * because the end value must be hit without rounding error.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Time.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Material.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/support/EngineFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::TweenHandle;
using testing::ElementsAre;

// Adds two helpers to the engine fixture: one makes a tween on a plain float, the other makes
// callbacks that append to a shared list. Since that list keeps the order of the calls, one
// ElementsAre checks both which callbacks ran and when they ran relative to each other.
class TweenTest : public testing_support::EngineFixture {
protected:
    // A tween of `value` from its current value to end.
    TweenHandle Float(float& value, float end, float duration) {
        // Both lambdas hold this pointer, so the float must outlive the tween. Tests that declare
        // the float inside a loop finish or kill the tween before the iteration ends.
        float* v = &value;
        return engine::Tween::To([v] { return *v; }, [v](float x) { *v = x; }, end, duration);
    }
    // Records a named event each time the returned callback runs.
    std::function<void()> Note(std::string name) {
        // The name is captured by copy because the callback runs long after this call has
        // returned.
        return [this, name] { events.push_back(name); };
    }
    std::vector<std::string> events;
};

TEST_F(TweenTest, EveryEaseEndsOnTheExactEndValue) {
    // Walks the enum by number, so it covers the eases from 0 up to InOutBounce; one numbered
    // after that isn't tested here.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        const Ease ease = static_cast<Ease>(e);
        float value = 0.3f;
        glm::vec3 position{0.1f, 0.2f, 0.3f};
        auto& object = CreateObject();
        object.transform().SetPosition(position);
        Float(value, 1.7f, 1.0f).SetEase(ease);
        engine::Tweens::Move(object.transform(), {3.1f, -2.7f, 0.9f}, 0.7f).SetEase(ease);
        // Eight frames of 0.13 s make 1.04 s, which passes the end of both the 1 s and the 0.7 s
        // tween. The last frame overshoots, and the values must still equal the end exactly.
        Step(8, 0.13f);
        EXPECT_EQ(value, 1.7f) << engine::EnumName(ease);
        EXPECT_EQ(object.transform().position(), glm::vec3(3.1f, -2.7f, 0.9f))
            << engine::EnumName(ease);
    }
}

TEST_F(TweenTest, HalfwayValuesOfTheEasesAndTheirOvershoots) {
    struct Case {
        const char* what;
        std::function<void(TweenHandle&)> ease;
        float halfway;
    };
    // At t = 0.5, out-back with overshoot s is 1 - (s + 1) / 8 + s / 4, so 2.5 gives 1 - 0.4375 +
    // 0.625 = 1.1875. In-back is ((s + 1) / 2 - s) / 4, so 2 gives (1.5 - 2) / 4 = -0.125.
    const Case cases[] = {
        {"unset: out-quad", [](TweenHandle&) {}, 0.75f},
        {"linear", [](TweenHandle& t) { t.SetEase(Ease::Linear); }, 0.5f},
        {"in-out-sine", [](TweenHandle& t) { t.SetEase(Ease::InOutSine); }, 0.5f},
        {"out-back, overshoot 1.70158", [](TweenHandle& t) { t.SetEase(Ease::OutBack); },
         1.0876975f},
        {"out-back, overshoot 2.5", [](TweenHandle& t) { t.SetEase(Ease::OutBack, 2.5f); },
         1.1875f},
        {"in-back, overshoot 1.70158", [](TweenHandle& t) { t.SetEase(Ease::InBack); },
         -0.0876975f},
        {"in-back, overshoot 2", [](TweenHandle& t) { t.SetEase(Ease::InBack, 2.0f); }, -0.125f},
    };
    for (const Case& c : cases) {
        float value = 0;
        TweenHandle tween = Float(value, 1.0f, 1.0f);
        c.ease(tween);
        Step(1, 0.5f);
        EXPECT_NEAR(value, c.halfway, 1e-5f) << c.what;
        // The tween is only halfway. Left alive, it would write to this iteration's float during
        // the next iteration's Step.
        tween.Kill();
    }
}

TEST_F(TweenTest, SixtyFramesOfOneSixtiethCompleteAOneSecondTween) {
    float value = 0;
    bool completed = false;
    Float(value, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { completed = true; });
    // Adding up a rounded 1/60 can land just short of or past 1, so this checks that the tween
    // ends on the sixtieth frame, neither one earlier nor one later.
    Step(59);
    EXPECT_FALSE(completed);
    EXPECT_LT(value, 1.0f);
    Step(1);
    EXPECT_TRUE(completed);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, CallbacksRunInOrder) {
    float value = 0;
    Float(value, 1.0f, 0.5f)
        .SetLoops(2)
        .OnStart(Note("start"))
        .OnUpdate(Note("update"))
        .OnStepComplete(Note("step"))
        .OnComplete(Note("complete"))
        .OnKill(Note("kill"));
    // The frames end at 0.3, 0.6 and 1.2 s, with loop ends at 0.5 and 1.0 s. A loop end inside the
    // run reports its step before that frame's update, while the last one comes after the update
    // and is followed by complete and kill.
    Step(1, 0.3f);
    Step(1, 0.3f);
    Step(1, 0.6f);
    EXPECT_THAT(events, ElementsAre("start", "update", "step", "update", "update", "step",
                                    "complete", "kill"));
}

TEST_F(TweenTest, ATweenMadeDuringAFrameStartsMovingOnTheNext) {
    float value = 0;
    // Made between frames, the tween gets the whole of the next frame: 0.25 s of its 1 s.
    Float(value, 1.0f, 1.0f).SetEase(Ease::Linear);
    Step(1, 0.25f);
    EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(TweenTest, ATweenMadeInACallbackWaitsForTheNextFrameButAKillAllThenReachesIt) {
    float a = 0;
    float made = 0;
    Float(a, 1.0f, 1.0f).SetEase(Ease::Linear).OnStart([&] {
        Float(made, 1.0f, 1.0f).SetEase(Ease::Linear).OnKill(Note("made before killed"));
    });
    // The first tween starts in this frame and creates the second one in its callback. The new one
    // isn't advanced by the frame that is still running, so it reads 0 now and 0.25 after the
    // next.
    Step(1, 0.25f);
    EXPECT_EQ(made, 0.0f);
    Step(1, 0.25f);
    EXPECT_FLOAT_EQ(made, 0.25f);
    float b = 0;
    // Here the callback creates a tween and at once kills them all. The kill has to reach the one
    // made moments ago as well as the one already running, so both notes appear, the older tween's
    // first.
    Float(b, 1.0f, 1.0f).OnStart([&] {
        Float(made, 0.0f, 1.0f).OnKill(Note("made in this step killed"));
        engine::Tweens::KillAll();
    });
    Step(1, 0.25f);
    EXPECT_THAT(events, ElementsAre("made before killed", "made in this step killed"));
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, KillingDuringCallbacksIsSafe) {
    float a = 0;
    float b = 0;
    TweenHandle first = Float(a, 1.0f, 1.0f);
    TweenHandle second = Float(b, 1.0f, 1.0f).OnUpdate(Note("second update"));
    // Set only after both handles exist, because the callback uses them. It goes on using its
    // captures after killing its own tween, so the running callback has to survive that kill.
    first.OnUpdate([&] {
        events.push_back("first update");
        first.Kill();
        second.Kill();
        Float(a, 5.0f, 0.0f).OnComplete(Note("made in a callback"));
    });
    first.OnComplete(Note("first complete"));
    // The first frame runs only the first tween's update; the second is killed before its turn,
    // which keeps b at 0. The zero-length tween made there waits for a later frame and then sets a
    // to 5, so more than one frame is needed.
    Step(3);
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(second.IsActive());
    EXPECT_EQ(b, 0.0f);
    EXPECT_THAT(events, ElementsAre("first update", "made in a callback"));
    EXPECT_EQ(a, 5.0f);
}

TEST_F(TweenTest, KillAllFromACompletionCallback) {
    float a = 0;
    float b = 0;
    // The kill comes while the tweens are being updated, at about 0.1 s. The finished tween keeps
    // its end value of 1, and b stops about a tenth of the way through its duration.
    Float(a, 1.0f, 0.1f).OnComplete([&] { engine::Tweens::KillAll(); });
    Float(b, 1.0f, 1.0f).OnKill(Note("b killed"));
    RunFor(0.2f);
    EXPECT_EQ(a, 1.0f);
    EXPECT_LT(b, 1.0f);
    EXPECT_THAT(events, ElementsAre("b killed"));
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, ZeroDurationTweensCompleteOnTheirFirstUpdate) {
    float value = 0;
    auto tween = Float(value, 4.0f, 0.0f).OnStart(Note("start")).OnComplete(Note("complete"));
    // Creating a zero-length tween writes nothing; the value changes on the first update.
    EXPECT_EQ(value, 0.0f);
    Step();
    EXPECT_EQ(value, 4.0f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_THAT(events, ElementsAre("start", "complete"));
}

TEST_F(TweenTest, AFrameLongerThanASequenceFiresEverythingInTimeOrder) {
    float a = 0;
    float b = 0;
    auto sequence = Sequence::Create();
    // The first tween spans 0 to 0.5 s and the second 0.5 to 1 s, while the inserted long one
    // spans 0 to 1.5 s. At 0.5 s three events coincide and must keep the order in which they were
    // appended: a complete, between, b start.
    sequence.Append(Float(a, 1.0f, 0.5f).OnStart(Note("a start")).OnComplete(Note("a complete")))
        .AppendCallback(Note("between"))
        .Append(Float(b, 2.0f, 0.5f).OnStart(Note("b start")).OnComplete(Note("b complete")))
        .InsertCallback(0.25f, Note("at 0.25"))
        .Insert(0.0f, Float(a, 9.0f, 1.5f).OnComplete(Note("long complete")))
        .AppendInterval(0.5f)
        .AppendCallback(Note("last"));
    sequence.OnComplete(Note("sequence complete"));
    // One frame of 5 s passes the whole sequence, so the order can't come from separate frames.
    // Two children write to a, and the longer one finishes later, which leaves 9.
    Step(1, 5.0f);
    EXPECT_THAT(events, ElementsAre("a start", "at 0.25", "a complete", "between", "b start",
                                    "b complete", "long complete", "last", "sequence complete"));
    EXPECT_EQ(a, 9.0f);
    EXPECT_EQ(b, 2.0f);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenTest, SequencePlacesAppendJoinInsertAndPrepend) {
    float a = 0;
    float b = 0;
    float c = 0;
    float d = 0;
    auto sequence = Sequence::Create();
    // Join starts b together with a, and Insert puts c at 2 s. Prepend then moves all of them back
    // by 1 s and PrependInterval by another 0.5 s. The result is d from 0.5 to 1.5, a from 1.5 to
    // 2.5, b from 1.5 to 2 and c from 3.5 to 4.5 s.
    sequence.Append(Float(a, 1.0f, 1.0f).SetEase(Ease::Linear))
        .Join(Float(b, 1.0f, 0.5f).SetEase(Ease::Linear))
        .Insert(2.0f, Float(c, 1.0f, 1.0f).SetEase(Ease::Linear))
        .Prepend(Float(d, 1.0f, 1.0f).SetEase(Ease::Linear))
        .PrependInterval(0.5f);
    EXPECT_FLOAT_EQ(sequence.Duration(), 4.5f);
    Step(1, 1.0f);
    EXPECT_FLOAT_EQ(d, 0.5f);
    EXPECT_EQ(a, 0.0f);
    // Now at 2.25 s: a is 0.75 s into its run, b has ended and c hasn't begun. The next step
    // reaches 3.75 s, where c is a quarter done.
    Step(1, 1.25f);
    EXPECT_EQ(d, 1.0f);
    EXPECT_FLOAT_EQ(a, 0.75f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(c, 0.0f);
    Step(1, 1.5f);
    EXPECT_FLOAT_EQ(c, 0.25f);
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensButNotUnscaledOnes) {
    float scaled = 0;
    float unscaled = 0;
    Float(scaled, 1.0f, 1.0f);
    // SetUpdate(true) puts this tween on unscaled time, so it runs on while the global time scale
    // is 0.
    Float(unscaled, 1.0f, 1.0f).SetUpdate(true).OnComplete(Note("unscaled complete"));
    // One frame at normal speed gets both tweens going, so the freeze is tested on a running tween
    // and not on one that has yet to start.
    Step();
    engine::Time::SetTimeScale(0.0f);
    const float frozen = scaled;
    RunFor(2.0f);
    EXPECT_EQ(scaled, frozen);
    EXPECT_EQ(unscaled, 1.0f);
    EXPECT_THAT(events, ElementsAre("unscaled complete"));
    engine::Time::SetTimeScale(1.0f);
    RunFor(1.0f);
    EXPECT_EQ(scaled, 1.0f);
}

TEST_F(TweenTest, PerTweenTimeScaleSpeedsItUp) {
    float value = 0;
    // At double speed the 1 s tween needs only 0.5 s.
    Float(value, 1.0f, 1.0f).SetTimeScale(2.0f).OnComplete(Note("complete"));
    RunFor(0.5f);
    EXPECT_THAT(events, ElementsAre("complete"));
}

TEST_F(TweenTest, YoyoLoopsGoBackAndForthAndEndAtTheStart) {
    float value = 2;
    auto tween = Float(value, 4.0f, 1.0f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    // After 1.5 s the value has gone from 2 to 4 and half the way back, which is 3. The second
    // step passes 2 s, and the tween ends exactly on its starting value.
    Step(1, 1.5f);
    EXPECT_FLOAT_EQ(value, 3.0f);
    EXPECT_EQ(tween.CompletedLoops(), 1);
    Step(1, 0.75f);
    EXPECT_EQ(value, 2.0f);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, EndlessLoopsCarryLeftoverTime) {
    float value = 0;
    int steps = 0;
    auto tween = Float(value, 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1).OnStepComplete([&] {
        ++steps;
    });
    // Three frames of 0.4 s reach 1.2 s: one loop is done and 0.2 s carries over into the next.
    // The 10 s frame then reaches 11.2 s, so each loop end it crosses must be reported, for 11 in
    // all.
    Step(1, 0.4f);
    Step(1, 0.4f);
    Step(1, 0.4f);
    EXPECT_NEAR(value, 0.2f, 1e-5f);
    EXPECT_EQ(steps, 1);
    Step(1, 10.0f);
    EXPECT_EQ(steps, 11);
    EXPECT_NEAR(value, 0.2f, 1e-4f);
    EXPECT_TRUE(tween.IsPlaying());
    EXPECT_EQ(tween.Duration(), std::numeric_limits<float>::infinity());
}

// A linear tween from 0 to 1 reads the fraction of its loop that has passed, rounded once from
// the exact quotient of the ticks, on every frame of many loops.
TEST_F(TweenTest, LinearValuesAreTheRoundedQuotientOfTheTicks) {
    const float durations[] = {1.0f / 3.0f, 0.7f, 2.5f, 7.3f, 0.0123f};
    const float frame = 1.0f / 60.0f;
    for (const float duration : durations) {
        SCOPED_TRACE(duration);
        float value = 0.0f;
        auto tween = Float(value, 1.0f, duration).SetEase(Ease::Linear).SetLoops(-1);
        // The expected value is built from whole ticks, converted from the same floats the engine
        // is given. Counting in integers keeps the elapsed time free of drift over the 700 frames,
        // so the comparison can be exact.
        const engine::Ticks length = engine::ToTicks(duration);
        const engine::Ticks step = engine::ToTicks(frame);
        for (engine::Ticks elapsed = step; elapsed <= 700 * step; elapsed += step) {
            Step(1, frame);
            // The remainder is the time into the current loop. A frame that lands right on a
            // loop's end is expected to read 0, the start of the next loop, and not 1.
            const engine::Ticks local = elapsed % length;
            ASSERT_EQ(value,
                      static_cast<float>(static_cast<double>(local) / static_cast<double>(length)))
                << elapsed;
        }
        // An endless tween never finishes by itself, and its float goes out of scope here.
        tween.Kill();
    }
}

// A running tween's delay or loops changed between frames or from its own update count from the
// next frame on: 1.5 s into an endless linear loop of 1 s, then two frames of 0.1 s.
TEST_F(TweenTest, DelayAndLoopsChangedWhileRunningCountFromTheNextFrame) {
    struct Case {
        const char* what;
        std::function<void(TweenHandle&)> change;
        bool active;
        float value;  // when still active
    };
    // By the last check 1.7 s have passed. A delay of 0.25 s leaves 1.45 s, which is 0.45 into the
    // second loop. With a single loop allowed, the 1.5 s already run are past the end.
    const Case cases[] = {
        {"a delay added holds it back", [](TweenHandle& t) { t.SetDelay(0.25f); }, true, 0.45f},
        {"fewer loops than it has run end it", [](TweenHandle& t) { t.SetLoops(1); }, false, 0},
    };
    for (const Case& c : cases) {
        for (const bool fromUpdate : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (fromUpdate ? ", from its update" : ""));
            float value = 0;
            bool armed = false;
            TweenHandle tween = Float(value, 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1);
            tween.OnUpdate([&] {
                if (!armed) return;
                // Disarmed first, so the change is made once and not on every later update.
                armed = false;
                c.change(tween);
            });
            Step(6, 0.25f);
            if (fromUpdate)
                armed = true;
            else
                c.change(tween);
            // The change from inside the update comes after the first of these frames has been
            // worked out, and shows only in the second. With two frames, both ways of making the
            // change must agree.
            Step(2, 0.1f);
            EXPECT_EQ(tween.IsActive(), c.active);
            if (c.active) {
                EXPECT_NEAR(value, c.value, 1e-5f);
            }
            tween.Kill();
        }
    }
}

TEST_F(TweenTest, IncrementalLoopsContinueFromTheLastEnd) {
    float value = 1;
    // Each loop adds the same 2 to where the last one ended: 1 to 3, 3 to 5, 5 to 7. At 1.5 s that
    // is halfway from 3 to 5, so 4.
    Float(value, 3.0f, 1.0f).SetEase(Ease::Linear).SetLoops(3, LoopType::Incremental);
    Step(1, 1.5f);
    EXPECT_FLOAT_EQ(value, 4.0f);
    Step(1, 2.0f);
    EXPECT_EQ(value, 7.0f);
}

TEST_F(TweenTest, DelayRelativeFromAndSpeedBased) {
    float delayed = 0;
    float relative = 10;
    float from = 3;
    float speed = 0;
    // Four tweens share one clock, each with one setting under test. The delay ends at 0.5 s,
    // relative makes the end 10 + 5, From runs from 8 back to 3, and speed-based reads 5 as units
    // per second, so 10 units take 2 s.
    Float(delayed, 1.0f, 1.0f).SetDelay(0.5f).OnStart(Note("delayed start"));
    Float(relative, 5.0f, 1.0f).SetRelative();
    Float(from, 8.0f, 1.0f).SetEase(Ease::Linear).From();
    EXPECT_EQ(from, 8.0f);  // jumps to the start at once
    Float(speed, 10.0f, 5.0f).SetSpeedBased().OnComplete(Note("speed complete"));
    // This lands exactly on the end of the delay: the start is reported although no time is left
    // to move the value.
    Step(1, 0.5f);
    EXPECT_EQ(delayed, 0.0f);
    EXPECT_THAT(events, ElementsAre("delayed start"));
    EXPECT_FLOAT_EQ(from, 5.5f);
    Step(1, 1.0f);
    EXPECT_EQ(relative, 15.0f);
    EXPECT_EQ(from, 3.0f);
    EXPECT_THAT(events, ElementsAre("delayed start"));
    Step(1, 0.5f);
    EXPECT_THAT(events, ElementsAre("delayed start", "speed complete"));
    EXPECT_EQ(delayed, 1.0f);
}

TEST_F(TweenTest, FromAnExplicitValue) {
    auto& object = CreateObject();
    object.transform().SetLocalScale(glm::vec3(2.0f));
    // With an argument, From replaces the start value and keeps the end. The scale jumps to 0.5 at
    // once, before a frame has run, and then grows to 2.
    engine::Tweens::Scale(object.transform(), 2.0f, 1.0f).From(0.5f);
    EXPECT_EQ(object.transform().localScale(), glm::vec3(0.5f));
    RunFor(1.0f);
    EXPECT_EQ(object.transform().localScale(), glm::vec3(2.0f));
}

TEST_F(TweenTest, TargetDestroyedMidTweenDiesQuietly) {
    auto& object = CreateObject("Mover");
    auto& witness = CreateObject("Witness");
    auto move = engine::Tweens::Move(object.transform(), {10, 0, 0}, 1.0f)
                    .OnComplete(Note("complete"))
                    .OnKill(Note("kill"));
    auto sequence = Sequence::Create();
    // The first child loses its target halfway through and the second has a living one. The
    // sequence must still play out its 1 s, move the witness and complete.
    sequence.Append(engine::Tweens::MoveY(object.transform(), 5.0f, 0.5f))
        .Append(engine::Tweens::MoveY(witness.transform(), 5.0f, 0.5f))
        .OnComplete(Note("sequence complete"));
    auto paused = engine::Tweens::Scale(object.transform(), 2.0f, 1.0f).OnKill(Note("kill"));
    paused.Pause();
    // The id is taken while the object lives, so the question can be asked again later without
    // touching the destroyed transform.
    const auto gone = engine::TweenTarget::Id(&object.transform());
    RunFor(0.25f);
    EXPECT_TRUE(engine::Tweens::IsTweening(gone));
    engine::Destroy(object);
    RunFor(1.0f);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(paused.IsActive());  // a paused one dies too
    EXPECT_FALSE(engine::Tweens::IsTweening(gone));
    EXPECT_EQ(witness.transform().position().y, 5.0f);
    // Neither complete nor kill is reported for the tweens whose target was destroyed; only the
    // sequence reports.
    EXPECT_THAT(events, ElementsAre("sequence complete"));
}

TEST_F(TweenTest, KillByTargetWithAndWithoutCompleting) {
    auto& a = CreateObject();
    auto& b = CreateObject();
    engine::Tweens::Move(a.transform(), {1, 2, 3}, 1.0f).OnComplete(Note("a complete"));
    engine::Tweens::Move(b.transform(), {1, 2, 3}, 1.0f).OnComplete(Note("b complete"));
    RunFor(0.5f);
    const glm::vec3 halfway = b.transform().position();
    // With true, the kill first takes the tween to its end and runs its complete callback. Without
    // it the object stays where it was. Both return the number of tweens killed.
    EXPECT_EQ(engine::Tweens::Kill(a.transform(), true), 1);
    EXPECT_EQ(engine::Tweens::Kill(b.transform()), 1);
    RunFor(1.0f);
    EXPECT_EQ(a.transform().position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(b.transform().position(), halfway);
    EXPECT_THAT(events, ElementsAre("a complete"));
}

TEST_F(TweenTest, PauseRestartAndComplete) {
    float value = 0;
    auto tween = Float(value, 1.0f, 1.0f)
                     .SetEase(Ease::Linear)
                     .SetAutoKill(false)
                     .OnComplete(Note("complete"));
    RunFor(0.5f);
    tween.Pause();
    EXPECT_FALSE(tween.IsPlaying());
    const float paused = value;
    RunFor(1.0f);
    EXPECT_EQ(value, paused);
    tween.Play();
    // Because auto-kill is off, the completed tween stays active and can be restarted. The
    // complete note is therefore expected twice, once from here and once from the replay.
    tween.Complete();
    EXPECT_EQ(value, 1.0f);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_TRUE(tween.IsComplete());
    tween.Restart();
    EXPECT_EQ(value, 0.0f);
    EXPECT_TRUE(tween.IsPlaying());
    RunFor(1.0f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_THAT(events, ElementsAre("complete", "complete"));
}

TEST_F(TweenTest, ARestartedTweenWaitsItsDelayAgainUnlessToldNotTo) {
    float value = 0;
    auto tween = Float(value, 1.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).SetAutoKill(false);
    Step(1, 1.0f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    // Restart puts the value back to 0 and waits the 0.5 s delay again, so 0.75 s later the tween
    // has run for 0.25 s. Restart(false) skips the delay and reads 0.25 after only 0.25 s.
    tween.Restart();
    Step(1, 0.25f);
    EXPECT_EQ(value, 0.0f);  // still in the delay
    Step(1, 0.5f);
    EXPECT_FLOAT_EQ(value, 0.25f);
    tween.Restart(false);
    Step(1, 0.25f);
    EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(TweenTest, ThrowingCallbacksAreLoggedAndContained) {
    float a = 0;
    float b = 0;
    // The throwing callback belongs to the tween made first, and the second ends at about the same
    // time. The exception must neither escape the update nor keep the second tween from its end
    // value.
    Float(a, 1.0f, 0.1f).OnComplete([] { throw std::runtime_error("boom"); });
    Float(b, 1.0f, 0.1f);
    RunFor(0.2f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "boom"));
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
}

TEST_F(TweenTest, PathReportsEachWaypointInOrder) {
    auto& walker = CreateObject();
    std::vector<int> reached;
    // The first waypoint is where the walker already stands, so it is reported straight away. The
    // legs are 0, 1, 1 and 2 units long, so 4 s means 1 unit per second.
    engine::Tweens::Path(walker.transform(), {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 0, 2}}, 4.0f,
                         engine::PathType::Linear)
        .SetEase(Ease::Linear)
        .OnWaypointChange([&](int i) { reached.push_back(i); });
    Step(1, 0.5f);
    EXPECT_THAT(reached, ElementsAre(0));
    EXPECT_FLOAT_EQ(walker.transform().position().x, 0.5f);
    // A single frame goes from 0.5 to 2.5 s and passes two waypoints, and both must be reported in
    // order.
    Step(1, 2.0f);
    EXPECT_THAT(reached, ElementsAre(0, 1, 2));
    Step(1, 5.0f);
    EXPECT_THAT(reached, ElementsAre(0, 1, 2, 3));
    EXPECT_EQ(walker.transform().position(), glm::vec3(2, 0, 2));
}

TEST_F(TweenTest, CurvedPathPassesThroughItsPointsFacingAlong) {
    auto& walker = CreateObject();
    walker.transform().SetPosition({0, 0, 0});
    engine::Tweens::Path(walker.transform(), {{5, 0, 0}, {5, 0, 5}, {0, 0, 5}}, 3.0f,
                         engine::PathType::CatmullRom, engine::PathMode::TopDown2D)
        .SetEase(Ease::Linear)
        .SetLookAt(0.01f)
        .OnWaypointChange([&](int i) {
            if (i == 1) {
                // The callback runs with the position at the frame's end, a little past the
                // waypoint. The path is at least 15 units long in 3 s, so at 60 frames a second it
                // moves on average about 0.08 or more a frame.
                EXPECT_LT(glm::length(walker.transform().position() - glm::vec3(5, 0, 5)), 0.2f);
            }
        });
    Step(1, 0.3f);
    EXPECT_GT(walker.transform().forward().x, 0.9f);
    RunFor(3.0f);
    EXPECT_EQ(walker.transform().position(), glm::vec3(0, 0, 5));
    EXPECT_LT(walker.transform().forward().x, -0.9f);
}

TEST_F(TweenTest, PunchAndShakeReturnExactlyToTheStart) {
    auto& object = CreateObject();
    object.transform().SetLocalPosition({1, 2, 3});
    object.transform().SetLocalScale(glm::vec3(2.0f));
    engine::Tweens::PunchScale(object.transform(), glm::vec3(0.5f), 0.5f);
    engine::Tweens::ShakePosition(object.transform(), 0.5f, glm::vec3(1.0f));
    // After ten frames the shake has to have moved the object. Otherwise the exact return below
    // would also hold for a shake that does nothing.
    Step(10);
    EXPECT_NE(object.transform().localPosition(), glm::vec3(1, 2, 3));
    RunFor(0.5f);
    EXPECT_EQ(object.transform().localScale(), glm::vec3(2.0f));
    EXPECT_EQ(object.transform().localPosition(), glm::vec3(1, 2, 3));
}

TEST_F(TweenTest, JumpArcsAndLands) {
    auto& object = CreateObject();
    engine::Tweens::Jump(object.transform(), {4, 0, 0}, 2.0f, 1, 1.0f).SetEase(Ease::Linear);
    // Halfway along a linear jump x is half of 4, and y is at the peak, the full jump height of 2.
    Step(1, 0.5f);
    EXPECT_FLOAT_EQ(object.transform().position().x, 2.0f);
    EXPECT_FLOAT_EQ(object.transform().position().y, 2.0f);
    Step(1, 0.5f);
    EXPECT_EQ(object.transform().position(), glm::vec3(4, 0, 0));
}

TEST_F(TweenTest, UiCameraAndMaterialShortcutsDriveTheirObjects) {
    auto& object = CreateObject();
    auto& group = object.AddComponent<engine::CanvasGroup>();
    auto& image = object.AddComponent<engine::Image>();
    auto& camera = object.AddComponent<engine::Camera>();
    engine::Material material;
    engine::Tweens::Fade(group, 0.0f, 0.5f);
    engine::Tweens::Fade(image, 0.25f, 0.5f);
    engine::Tweens::FillAmount(image, 0.5f, 0.5f);
    engine::Tweens::FieldOfView(camera, 30.0f, 0.5f);
    engine::Tweens::Color(material, {1, 0, 0, 1}, 0.5f);
    RunFor(0.5f);
    EXPECT_EQ(group.alpha(), 0.0f);
    EXPECT_EQ(image.color.a, 0.25f);
    EXPECT_EQ(image.fillAmount(), 0.5f);
    EXPECT_EQ(camera.fieldOfView, 30.0f);
    EXPECT_EQ(material.color, glm::vec4(1, 0, 0, 1));
    // The earlier fade has finished and no longer counts, so Kill finds only this new one, which
    // is known by its target before its first frame.
    engine::Tweens::Fade(group, 1.0f, 0.5f);
    EXPECT_TRUE(engine::Tweens::IsTweening(group));
    EXPECT_EQ(engine::Tweens::Kill(group), 1);
}

TEST_F(TweenTest, FlashWithTwoFlashesGoesThereAndBack) {
    float value = 1;
    // The second argument is the number of flashes here. Two of them reach 1.1 at half time and
    // are back at 1 at the end, so this tween finishes on its start value.
    Float(value, 1.1f, 1.0f).SetEase(Ease::Flash, 2.0f);
    Step(1, 0.5f);
    EXPECT_FLOAT_EQ(value, 1.1f);
    Step(1, 0.5f);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, SnappingRoundsToWholeNumbers) {
    float value = 0;
    Float(value, 10.0f, 1.0f).SetEase(Ease::Linear).SetSnapping();
    // A third of the way gives 3.3, which snaps to 3.
    Step(1, 0.33f);
    EXPECT_EQ(value, 3.0f);
}

TEST_F(TweenTest, RestartLoopsOfASequenceReplayTheirChildren) {
    float value = 0;
    int callbacks = 0;
    auto sequence = Sequence::Create();
    sequence.Append(Float(value, 1.0f, 1.0f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++callbacks; })
        .SetLoops(3);
    // At 1.5 s the second loop is half done, so the child has been rewound and the callback has
    // run once, at 1 s. The long step then crosses the other two loop ends.
    Step(1, 1.5f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_EQ(callbacks, 1);
    Step(1, 5.0f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(callbacks, 3);
}

TEST_F(TweenTest, YoyoSequenceRunsBackward) {
    float value = 0;
    int crossed = 0;
    auto sequence = Sequence::Create();
    sequence.Append(Float(value, 1.0f, 1.0f).SetEase(Ease::Linear))
        .InsertCallback(0.5f, [&] { ++crossed; })
        .SetLoops(2, LoopType::Yoyo);
    Step(1, 1.25f);
    EXPECT_FLOAT_EQ(value, 0.75f);
    EXPECT_EQ(crossed, 1);  // on the way there; the way back hasn't reached it yet
    // This reaches 2.25 s. The way back passes the callback's place at 1.5 s, so it runs a second
    // time, and the value ends at 0.
    Step(1, 1.0f);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(crossed, 2);
}

TEST_F(TweenTest, KillingAtALoopsEndStopsThere) {
    float value = 2;
    auto tween = Float(value, 4.0f, 1.0f).SetEase(Ease::Linear).SetLoops(3, LoopType::Yoyo);
    tween.OnStepComplete([&] { tween.Kill(); }).OnComplete(Note("complete")).OnKill(Note("kill"));
    // This frame is long enough for all three loops, so the kill has to take effect in the middle
    // of the update. It also suppresses the complete callback.
    Step(1, 5.0f);
    EXPECT_EQ(value, 4.0f);  // the end of the first loop, not the way back
    EXPECT_THAT(events, ElementsAre("kill"));
}

TEST_F(TweenTest, AStartedSequenceTakesNoMoreTweens) {
    float value = 0;
    auto sequence = Sequence::Create();
    sequence.AppendInterval(1.0f);
    // One frame starts the sequence. After that Append is refused with a logged error, and the
    // duration stays at 1 s.
    Step();
    sequence.Append(Float(value, 1.0f, 1.0f));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "has started"));
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.0f);
}

TEST_F(TweenTest, ASequenceCantHoldASequenceItIsIn) {
    float value = 0;
    auto outer = Sequence::Create();
    auto inner = Sequence::Create();
    inner.Append(Float(value, 1.0f, 1.0f).SetEase(Ease::Linear));
    outer.Append(inner);
    // The list works only while both methods have the same signature and no overloads.
    for (auto add : {&Sequence::Append, &Sequence::Prepend}) {
        // Cleared each time, so the message found must come from this call and not from the one
        // before.
        log.Clear();
        (inner.*add)(outer);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "a sequence it is in"));
    }
    // The refused calls must leave the nesting intact: the outer sequence still plays the inner
    // one to its end and finishes.
    RunFor(1.0f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(outer.IsActive());
}

}  // namespace
