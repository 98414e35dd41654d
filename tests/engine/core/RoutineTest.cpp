/*
 * Checks when coroutine routines start, resume and end on a clock that the tests step by hand.
 * Runner's routines push short texts into a shared trace; a typical test starts some of them,
 * moves the clock with Step or RunFor, then compares the trace with the expected order. A
 * routine's code runs inside StartRoutine up to its first wait and during later frames after that.
 * Where a routine should be gone, the tests can also ask the player how many are still running.
 */
#include "tests/support/EngineFixture.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Global, so it outlives a Runner that is destroyed in the middle of a test. The fixture's
// constructor empties it, since texts left by one test would break the next one's comparison.
std::vector<std::string> trace;

class Runner : public engine::Component {
public:
    // The label is taken by value because a coroutine keeps its own copy of such parameters across
    // the wait; a reference to the caller's temporary would dangle by the time the end text is
    // pushed.
    engine::Routine Timed(float seconds, std::string label) {
        trace.push_back(label + " begin");
        co_await engine::Wait(seconds);
        trace.push_back(label + " end");
    }
    engine::Routine Unscaled(float seconds) {
        co_await engine::WaitUnscaled(seconds);
        trace.push_back("unscaled end");
    }
    engine::Routine Frames() {
        co_await engine::NextFrame();
        trace.push_back("next frame " + std::to_string(engine::Time::frameCount()));
        co_await engine::EndOfFrame();
        trace.push_back("end of frame " + std::to_string(engine::Time::frameCount()));
    }
    engine::Routine Until(const bool* flag) {
        // The condition reads through the pointer, so the caller's flag must outlive the routine.
        co_await engine::WaitUntil{[flag] { return *flag; }};
        trace.push_back("until " + std::to_string(engine::Time::frameCount()));
    }
    // Steps at set times from one start, as a card's completion plays them.
    engine::Routine Steps(std::vector<float> times) {
        // Taken once, before the loop, so a step that resumes late does not push back the steps
        // after it.
        const engine::Ticks start = engine::Time::ScaledTicks();
        for (float at : times) {
            co_await engine::WaitUntilTime{start + engine::ToTicks(at)};
            trace.push_back(std::to_string(engine::Time::frameCount()));
        }
    }
    engine::Routine Child() {
        trace.push_back("child begin");
        co_await engine::Wait(0.1f);
        trace.push_back("child end");
    }
    engine::Routine Parent() {
        trace.push_back("parent begin");
        // The child runs within this await up to its own first wait, which puts "child begin"
        // right after "parent begin".
        co_await Child();
        trace.push_back("parent end");
    }
    engine::Routine Throwing() {
        co_await engine::NextFrame();
        throw std::runtime_error("routine failed");
    }
    engine::Routine CatchesChild() {
        try {
            // The child throws a frame later, and its exception comes out of this co_await, so an
            // ordinary try block catches it.
            co_await Throwing();
        } catch (const std::runtime_error& e) {
            trace.push_back(std::string("caught ") + e.what());
        }
    }
    engine::Routine EndsItself(bool destroyOwner) {
        // This wait lets StartRoutine return and the test store the handle in self before the code
        // below reads it.
        co_await engine::NextFrame();
        if (destroyOwner)
            engine::Destroy(gameObject());
        else
            StopRoutine(self);
        // Neither ending cuts off code that is already running: this line is still reached, and
        // the wait below is where the routine ends.
        trace.push_back("after ending");
        co_await engine::NextFrame();
        trace.push_back("never");
    }
    engine::RoutineHandle self;
    engine::Routine DisablesItself() {
        co_await engine::NextFrame();
        SetEnabled(false);
        trace.push_back("after disable");
        co_await engine::NextFrame();
        trace.push_back("never");
    }
};

class RoutineTest : public testing_support::EngineFixture {
protected:
    RoutineTest() {
        trace.clear();
        Build([&] { runner = &CreateObject("Runner").AddComponent<Runner>(); });
        Step();
    }
    Runner* runner = nullptr;
};

using Trace = std::vector<std::string>;

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWait) {
    runner->StartRoutine(runner->Timed(0.1f, "a"));
    EXPECT_EQ(trace, (Trace{"a begin"}));
    // Five frames make 5/60 s, about 0.083 s, which is short of the wait.
    Step(5);
    EXPECT_EQ(trace.size(), 1u);
    Step();  // 6 frames of 1/60 s make 0.1 s
    EXPECT_EQ(trace, (Trace{"a begin", "a end"}));
}

TEST_F(RoutineTest, TimeScaleZeroFreezesScaledWaitsButNotUnscaledOnes) {
    runner->StartRoutine(runner->Timed(0.1f, "scaled"));
    runner->StartRoutine(runner->Unscaled(0.1f));
    engine::Time::SetTimeScale(0.0f);
    RunFor(1.0f);
    EXPECT_EQ(trace, (Trace{"scaled begin", "unscaled end"}));
    engine::Time::SetTimeScale(2.0f);
    // At double speed a frame counts for 2/60 s, so three frames make the 0.1 s.
    Step(3);
    EXPECT_EQ(trace.back(), "scaled end");
}

TEST_F(RoutineTest, FrameWaitsResumeInTheirPhase) {
    const auto start = engine::Time::frameCount();
    runner->StartRoutine(runner->Frames());
    Step();
    EXPECT_EQ(trace, (Trace{"next frame " + std::to_string(start + 1),
                            "end of frame " + std::to_string(start + 1)}));
}

TEST_F(RoutineTest, WaitUntilChecksFromTheNextFrame) {
    bool flag = true;
    const auto start = engine::Time::frameCount();
    runner->StartRoutine(runner->Until(&flag));
    // The flag is already true, yet awaiting it still suspends the routine until the next frame.
    EXPECT_TRUE(trace.empty());
    Step();
    EXPECT_EQ(trace, (Trace{"until " + std::to_string(start + 1)}));
}

TEST_F(RoutineTest, WaitUntilTimeResumesOnTheFrameTheClockReachesEachStep) {
    const auto start = engine::Time::frameCount();
    runner->StartRoutine(runner->Steps({0.25f, 0.5f, 0.75f, 0.8f, 0.8f, 2.6f}));
    engine::Time::SetTimeScale(0.5f);
    Step(10);  // 10 frames at half speed are 5 of the clock
    engine::Time::SetTimeScale(1.0f);
    RunFor(3.0f);
    const auto frame = [start](int framesOfTheClock) {
        // The first 10 real frames count for 5 of the clock, so any later clock frame comes 5 real
        // frames late: 0.25 s is clock frame 15 and falls on start + 20.
        return std::to_string(start + framesOfTheClock + (framesOfTheClock > 5 ? 5 : 0));
    };
    // The second 0.8 s step is due at once, so it waits for the next frame.
    EXPECT_EQ(trace, (Trace{frame(15), frame(30), frame(45), frame(48), frame(49) /* next */,
                            frame(156)}));
}

TEST_F(RoutineTest, AwaitingAnotherRoutineContinuesWhenItEnds) {
    runner->StartRoutine(runner->Parent());
    EXPECT_EQ(trace, (Trace{"parent begin", "child begin"}));
    RunFor(0.1f);
    EXPECT_EQ(trace, (Trace{"parent begin", "child begin", "child end", "parent end"}));
    EXPECT_EQ(player().routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, ExceptionsEndTheRoutineAndAreLoggedOrCaughtByTheCaller) {
    runner->StartRoutine(runner->Throwing());
    runner->StartRoutine(runner->CatchesChild());
    Step(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "routine failed"));
    // One error, not two: the exception that CatchesChild handles must not be logged as well.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(trace, (Trace{"caught routine failed"}));
    EXPECT_EQ(player().routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, StoppedWhenTheOwnerIsDisabledOrDestroyed) {
    runner->StartRoutine(runner->Timed(0.1f, "disabled"));
    runner->SetEnabled(false);
    RunFor(0.5f);
    EXPECT_EQ(trace, (Trace{"disabled begin"}));

    // Enabling the owner again does not revive the stopped routine: "disabled end" stays out of
    // the final trace too.
    runner->SetEnabled(true);
    runner->StartRoutine(runner->Timed(0.1f, "destroyed"));
    engine::Destroy(runner->gameObject());
    RunFor(0.5f);
    EXPECT_EQ(trace, (Trace{"disabled begin", "destroyed begin"}));
    EXPECT_EQ(player().routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, ARoutineThatDisablesItsOwnerEndsAtItsNextWait) {
    runner->StartRoutine(runner->DisablesItself());
    RunFor(0.2f);
    EXPECT_EQ(trace, (Trace{"after disable"}));
}

TEST_F(RoutineTest, ARoutineThatStopsItselfOrDestroysItsOwnerEndsAtItsNextWait) {
    // Destroying the owner must be the last round, because runner cannot be used after it.
    for (bool destroyOwner : {false, true}) {
        trace.clear();
        runner->self = runner->StartRoutine(runner->EndsItself(destroyOwner));
        RunFor(0.2f);
        EXPECT_EQ(trace, (Trace{"after ending"})) << destroyOwner;
        EXPECT_EQ(player().routines().RunningCount(), 0u);
    }
}

TEST_F(RoutineTest, StopRoutineStopsOnlyThatRoutine) {
    auto first = runner->StartRoutine(runner->Timed(0.1f, "a"));
    runner->StartRoutine(runner->Timed(0.1f, "b"));
    runner->StopRoutine(first);
    RunFor(0.2f);
    EXPECT_EQ(trace, (Trace{"a begin", "b begin", "b end"}));
}

TEST_F(RoutineTest, ADisabledOwnersRoutinesStopWhenItsObjectGoesInactiveOrIsDestroyed) {
    // The component is disabled before the routine starts, so no switch from enabled to disabled
    // can do the stopping; the object going inactive has to.
    runner->SetEnabled(false);
    runner->StartRoutine(runner->Timed(0.1f, "inactive"));
    runner->gameObject().SetActive(false);
    runner->gameObject().SetActive(true);
    RunFor(0.2f);
    EXPECT_EQ(trace, (Trace{"inactive begin"}));

    runner->StartRoutine(runner->Timed(0.1f, "destroyed"));
    // Destroys the component alone, while its object lives on.
    engine::Destroy(*runner);
    RunFor(0.2f);  // would resume on a freed owner
    EXPECT_EQ(trace, (Trace{"inactive begin", "destroyed begin"}));
    EXPECT_EQ(player().routines().RunningCount(), 0u);
}

// Starts a routine from its own destroy hook.
class LastWords : public engine::Component {
public:
    int ticks = 0;
    engine::Routine Tick() {
        // The loop has no end of its own, so a running count of zero shows that the engine ended
        // the routine or did not keep it.
        for (;;) {
            ++ticks;
            co_await engine::NextFrame();
        }
    }

protected:
    void OnDestroy() override { StartRoutine(Tick()); }
};

TEST_F(RoutineTest, RoutinesStartedByADestroyHookEndWithTheirOwner) {
    auto& words = CreateObject("Words").AddComponent<LastWords>();
    engine::Destroy(words.gameObject());
    Step(3);  // would resume on a freed owner
    EXPECT_EQ(player().routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, InactiveOwnerCannotStartRoutines) {
    runner->gameObject().SetActive(false);
    // A refused start gives back a handle that reads as false, besides logging the error.
    EXPECT_FALSE(runner->StartRoutine(runner->Timed(0.1f, "x")));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "inactive"));
}

}  // namespace
