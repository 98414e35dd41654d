/*
 * Checks that time kept in whole ticks turns seconds given as floats into exact frame counts. The
 * TicksTest cases cover the conversions: ToTicks, ScaleTicks and the way back through
 * FloatSeconds. ClockTest then runs scaled waits, tweens, unscaled waits and RunFor at several
 * frame rates, counting the frames until each is over. LongRunTest checks that the clock does not
 * drift over 36000 frames.
 */
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "tests/support/EngineFixture.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using engine::kTicksPerSecond;
using engine::Ticks;
// The expected values divide this number, so they hold when it splits evenly. If T / 144 dropped a
// remainder, 72 such frames would fall short of T / 2 and the half-second wait would take a 73rd.
constexpr Ticks T = kTicksPerSecond;

// A float is seldom the exact decimal it was written as, so ToTicks must land on the round figure:
// 0.7f lies just below 0.7, yet must give 7 * T / 10 and not a tick less. Infinity becomes
// kForeverTicks with its sign, and NaN becomes 0.
TEST(TicksTest, FloatsReadAsTheRoundFiguresTheyStandFor) {
    struct Case {
        float seconds;
        Ticks ticks;
    };
    const Case cases[] = {
        {0.0f, 0},
        {0.1f, T / 10},
        {1.0f / 60.0f, T / 60},
        {1.0f / 30.0f, T / 30},
        {1.0f / 144.0f, T / 144},
        {1.0f / 3.0f, T / 3},
        {0.7f, 7 * T / 10},  // a float just below 0.7
        {0.02f, T / 50},     // and one below 0.02
        {2.5f, 5 * T / 2},
        {0.00001f, T / 100000},
        {-0.5f, -T / 2},
        {600.1f, 6001 * T / 10},
        {std::numeric_limits<float>::infinity(), engine::kForeverTicks},
        {-std::numeric_limits<float>::infinity(), -engine::kForeverTicks},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::ToTicks(c.seconds), c.ticks) << c.seconds;

    // A figure that is not round stays within a step of its float.
    const float odd = 0.0123457f;
    // The gap from this float to the next one up, in ticks, is the largest error allowed.
    const double step = static_cast<double>(std::nextafter(odd, 1.0f) - odd) * T;
    EXPECT_NEAR(static_cast<double>(engine::ToTicks(odd)), static_cast<double>(odd) * T, step);
}

TEST(TicksTest, ScalesReadAsRoundFiguresAndViewsNeverReadEarly) {
    struct Case {
        Ticks ticks;
        float scale;
        Ticks scaled;
    };
    // The scale is read as a round figure too: 0.3 of T / 60 is exactly T / 200, since 0.3 / 60 is
    // 0.005.
    const Case cases[] = {
        {T / 60, 1.0f, T / 60},  {T / 60, 0.0f, 0},
        {T / 60, 0.3f, T / 200}, {T / 60, 1.0f / 3.0f, T / 180},
        {T, 1.5f, 3 * T / 2},    {T / 60, 0.25f, T / 240},
        {-T, 0.5f, -T / 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::ScaleTicks(c.ticks, c.scale), c.scaled) << c.ticks << " x " << c.scale;

    for (const Ticks ticks : {T / 60, 2 * T + T / 20, 600 * T, T / 3}) {
        // The view must be at or above the exact time while the next float toward zero is below
        // it. Code that compares the view with a time already reached then never finds it short.
        const float view = engine::FloatSeconds(ticks);
        EXPECT_GE(static_cast<double>(view), engine::ToSeconds(ticks));
        EXPECT_LT(static_cast<double>(std::nextafter(view, 0.0f)), engine::ToSeconds(ticks));
    }
    EXPECT_EQ(engine::FloatSeconds(T / 60), 1.0f / 60.0f);
}

// The view is the least float not below the clock, on either side of zero and at its edge.
TEST(TicksTest, AViewIsTheLeastFloatNotBelowTheClock) {
    // 600 * T + 1 is just past a value that a float holds exactly, so its view moves up to the
    // next float, while -600 * T - 1 reads as -600. The neighbour below is sought toward minus
    // infinity, because toward zero would be upward for negative times.
    for (const Ticks ticks : {Ticks{0}, Ticks{1}, Ticks{-1}, T / 3, -T / 3, -T, 600 * T + 1,
                              -600 * T - 1, T / 10, -T / 10, engine::kForeverTicks}) {
        const double seconds = engine::ToSeconds(ticks);
        const float view = engine::FloatSeconds(ticks);
        EXPECT_GE(static_cast<double>(view), seconds) << ticks;
        EXPECT_LT(
            static_cast<double>(std::nextafter(view, -std::numeric_limits<float>::infinity())),
            seconds)
            << ticks;
    }
}

// Frame steps add up exactly to the waits, durations and run lengths they are compared with.
struct ClockCase {
    // Also becomes the last part of the test's name, so it must be unique among the cases and hold
    // no spaces.
    std::string name;
    float dt;
    float seconds;
    float timeScale;
    // This is seconds / (dt * timeScale): 0.5 s at 60 frames a second and a scale of 0.3 advances
    // 0.005 s a frame and takes 100 frames.
    int frames;  // frames until a scaled wait or tween of `seconds` ends
};

class Waiter : public engine::Component {
public:
    bool done = false;
    engine::Routine Scaled(float seconds) {
        co_await engine::Wait(seconds);
        done = true;
    }
    engine::Routine Unscaled(float seconds) {
        co_await engine::WaitUnscaled(seconds);
        done = true;
    }
};

class ClockTest : public testing_support::EngineFixture,
                  public ::testing::WithParamInterface<ClockCase> {
protected:
    ClockTest() { Step(); }

    // Steps at the case's dt until `done` holds; the number of steps taken.
    template <class Done>
    int FramesUntil(Done done) {
        int frames = 0;
        // The limit turns a wait that does not end into a wrong count instead of a hang.
        while (!done() && frames < 100000) {
            Step(1, GetParam().dt);
            ++frames;
        }
        return frames;
    }
};

TEST_P(ClockTest, WaitsTweensAndRunsEndOnTheirExactFrame) {
    const ClockCase& c = GetParam();
    engine::Time::SetTimeScale(c.timeScale);

    auto& scaled = CreateObject().AddComponent<Waiter>();
    scaled.StartRoutine(scaled.Scaled(c.seconds));
    EXPECT_EQ(FramesUntil([&] { return scaled.done; }), c.frames) << "scaled wait";

    float value = 0.0f;
    // The getter and setter copy this pointer, so value has to outlive the tween.
    float* v = &value;
    bool complete = false;
    engine::Tween::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, c.seconds)
        .OnComplete([&] { complete = true; });
    EXPECT_EQ(FramesUntil([&] { return complete; }), c.frames) << "tween";
    EXPECT_EQ(value, 1.0f);

    // Unscaled time and RunFor count the frame's own dt.
    const int unscaledFrames =
        static_cast<int>(engine::ToTicks(c.seconds) / engine::ToTicks(c.dt)) +
        (engine::ToTicks(c.seconds) % engine::ToTicks(c.dt) != 0 ? 1 : 0);
    auto& unscaled = CreateObject().AddComponent<Waiter>();
    unscaled.StartRoutine(unscaled.Unscaled(c.seconds));
    EXPECT_EQ(FramesUntil([&] { return unscaled.done; }), unscaledFrames) << "unscaled wait";

    const std::int64_t before = engine::Time::frameCount();
    // The case's time scale is still set, so this also shows that RunFor does not stretch with it.
    RunFor(c.seconds, c.dt);
    EXPECT_EQ(engine::Time::frameCount() - before, unscaledFrames) << "RunFor";
}

INSTANTIATE_TEST_SUITE_P(
    Rates, ClockTest,
    ::testing::Values(ClockCase{"TenthAt60", 1.0f / 60.0f, 0.1f, 1.0f, 6},
                      ClockCase{"TenthAt30", 1.0f / 30.0f, 0.1f, 1.0f, 3},
                      ClockCase{"HalfAt144", 1.0f / 144.0f, 0.5f, 1.0f, 72},
                      ClockCase{"ThirdAt60", 1.0f / 60.0f, 1.0f / 3.0f, 1.0f, 20},
                      ClockCase{"SecondAt90", 1.0f / 90.0f, 1.0f, 1.0f, 90},
                      ClockCase{"SevenTenthsAt50", 1.0f / 50.0f, 0.7f, 1.0f, 35},
                      ClockCase{"OneFrameOfSevenTenths", 0.7f, 0.7f, 1.0f, 1},
                      ClockCase{"TwoAndAHalfAt24", 1.0f / 24.0f, 2.5f, 1.0f, 60},
                      ClockCase{"HalfAtAThirdTimeScale", 1.0f / 60.0f, 0.5f, 0.3f, 100},
                      ClockCase{"FifthAtAQuarterTimeScale", 1.0f / 60.0f, 0.2f, 0.25f, 48}),
    [](const ::testing::TestParamInfo<ClockCase>& clock) { return clock.param.name; });

class LongRunTest : public testing_support::EngineFixture {};

TEST_F(LongRunTest, TenMinutesAtSixtyFramesASecondReadAsTenMinutes) {
    Step(36000);
    // Compared exactly: adding 1.0f / 60.0f to a float 36000 times would gather rounding errors
    // and miss 600.
    EXPECT_EQ(engine::Time::unscaledTime(), 600.0f);
    EXPECT_EQ(engine::Time::time(), 600.0f);
    // Holds because this fixture, unlike ClockTest, steps no frame in its constructor.
    EXPECT_EQ(engine::Time::frameCount(), 36000);
    EXPECT_EQ(engine::Time::deltaTime(), 1.0f / 60.0f);
}

}  // namespace
