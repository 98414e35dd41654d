#pragma once

#include <cstdint>

namespace engine {

// Frame time. Scaled time advances by dt * timeScale; unscaled time by dt.
class Time {
public:
    static float time();
    static float deltaTime();
    static float unscaledTime();
    static float unscaledDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static std::int64_t frameCount();
    static float realtimeSinceStartup() { return unscaledTime(); }
};

struct TimeState {
    double time = 0;
    double unscaledTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    std::int64_t frameCount = 0;
};

}  // namespace engine
