/*
 * Stateless curves that turn a progress value into an eased one, with Ease choosing among them by
 * enum value. Inputs are not clamped, so callers keep t in range.
 */
#include "game/framework/Easings.h"

#include <cmath>

namespace game {

namespace {
constexpr float kPi = 3.1415927f;
}

float Easings::Linear(float t) {
    return t;
}

float Easings::EaseInSine(float t) {
    return 1.0f - std::cos(t * kPi / 2.0f);
}

float Easings::EaseOutSine(float t) {
    return std::sin(t * kPi / 2.0f);
}

float Easings::EaseInOutSine(float t) {
    return -(std::cos(kPi * t) - 1.0f) / 2.0f;
}

float Easings::EaseInExpo(float t) {
    // The power alone gives about 0.001 at t = 0, so the start is pinned to exactly 0.
    return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
}

float Easings::EaseOutExpo(float t) {
    // Likewise the formula stops at about 0.999, so the end is pinned to exactly 1.
    return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
}

float Easings::EaseInCirc(float t) {
    // Beyond -1..1 the root's argument turns negative and the result is NaN.
    return 1.0f - std::sqrt(1.0f - t * t);
}

float Easings::EaseOutCirc(float t) {
    return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
}

float Easings::EaseInOutCirc(float t) {
    // Two half-size arcs that meet at 0.5: t = 0.25 gives about 0.067 and t = 0.75 about 0.933.
    if (t < 0.5f) return (1.0f - std::sqrt(1.0f - (2.0f * t) * (2.0f * t))) / 2.0f;
    return (std::sqrt(1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t)) + 1.0f) / 2.0f;
}

float Easings::EaseOutBack(float t) {
    const float u = t - 1.0f;
    // Overshoots before settling: t = 0.5 gives about 1.088, while t = 1 gives exactly 1.
    return 1.0f + 2.70158f * u * u * u + 1.70158f * u * u;
}

float Easings::Ease(float t, Easing e) {
    switch (e) {
        case Easing::InSine:
            return EaseInSine(t);
        case Easing::OutSine:
            return EaseOutSine(t);
        case Easing::InOutSine:
            return EaseInOutSine(t);
        case Easing::InExpo:
            return EaseInExpo(t);
        case Easing::OutExpo:
            return EaseOutExpo(t);
        case Easing::InCirc:
            return EaseInCirc(t);
        case Easing::OutCirc:
            return EaseOutCirc(t);
        case Easing::InOutCirc:
            return EaseInOutCirc(t);
        case Easing::OutBack:
            return EaseOutBack(t);
        default:
            return Linear(t);
    }
}

float Easings::Pong01(float x) {
    const float m = std::fmod(x, 2.0f);  // keeps the sign of x
    // For x of zero or more: 1.5 folds back to 0.5, and 2.5 wraps to 0.5 on the next rise.
    return m > 1.0f ? 2.0f - m : m;
}

}  // namespace game
