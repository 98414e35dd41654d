#pragma once

#include <cstdint>

namespace game {

enum class Easing : std::int32_t {
    Linear = 1,
    InSine = 2,
    OutSine = 3,
    InOutSine = 4,
    InExpo = 17,
    OutExpo = 18,
    InCirc = 20,
    OutCirc = 21,
    InOutCirc = 22,
    OutBack = 27,
};

// The framework's own easing curves, for values animated by hand rather than by a tween.
// Single precision; t is normally 0..1.
class Easings {
public:
    static float Linear(float t);
    static float EaseInSine(float t);
    static float EaseOutSine(float t);
    static float EaseInOutSine(float t);
    static float EaseInExpo(float t);
    static float EaseOutExpo(float t);
    static float EaseInCirc(float t);
    static float EaseOutCirc(float t);
    static float EaseInOutCirc(float t);
    static float EaseOutBack(float t);
    // The curve of e; Linear and any value that is not a member give t.
    static float Ease(float t, Easing e);
    // Back and forth between 0 and 1: 0..1 rises, 1..2 falls, and so on.
    static float Pong01(float x);
};

}  // namespace game
