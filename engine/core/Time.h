#pragma once

#include <cstdint>
#include <limits>

namespace engine {

// Engine time is counted in whole ticks, 705,600,000 a second: the usual frame rates (24, 25, 30,
// 48, 50, 60, 90, 120, 144 a second) and decimal seconds down to 0.00001 are whole numbers of
// ticks, so frame steps add up exactly to the waits, durations and run lengths they are compared
// with. Seconds as floats are views for the game.
using Ticks = std::int64_t;
inline constexpr Ticks kTicksPerSecond = 705'600'000;
// Longer than any run; sums of a few of these still fit.
inline constexpr Ticks kForeverTicks = std::numeric_limits<Ticks>::max() / 8;

// Seconds to ticks. A float is read as the round figure it stands for (0.1f is a tenth of a
// second, 1.0f / 60 one frame at 60 a second), else to a tick within a step of the float.
// Infinities saturate at kForeverTicks; NaN is 0.
Ticks ToTicks(float seconds);
// ticks * scale, the scale read the same way (0.3f is 3/10).
Ticks ScaleTicks(Ticks ticks, float scale);
inline double ToSeconds(Ticks ticks) {
    return static_cast<double>(ticks) / static_cast<double>(kTicksPerSecond);
}
// The float view the game reads, rounded up: a view never reads earlier than the clock.
float FloatSeconds(Ticks ticks);

// Frame time. Scaled time advances by dt * timeScale; unscaled time by dt.
class Time {
public:
    static float time();
    // The scaled clock itself, in whole ticks.
    static Ticks ScaledTicks();
    static float deltaTime();
    static float unscaledTime();
    static float unscaledDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static std::int64_t frameCount();
    static float realtimeSinceStartup() { return unscaledTime(); }
};

// The player's clock, in ticks.
struct TimeState {
    Ticks scaled = 0;
    Ticks unscaled = 0;
    Ticks scaledDelta = 0;
    Ticks unscaledDelta = 0;
    float timeScale = 1;
    std::int64_t frameCount = 0;

    // One frame of dt seconds.
    void Advance(float dt);

private:
    // The last frame's reading: a steady frame rate and time scale are read once.
    float lastDt_ = std::numeric_limits<float>::quiet_NaN();  // reads as 0 ticks
    float lastScale_ = 1.0f;
    Ticks lastDelta_ = 0;
    Ticks lastScaledDelta_ = 0;
};

}  // namespace engine
