/*
 * Turns a tween's progress t into an eased fraction. Eased is the way in: it settles t at or
 * beyond either end and hands the rest to EvaluateCurve, which picks the formula for the ease. The
 * formulas therefore count on t lying strictly between 0 and 1; some miss 0 or 1 slightly at the
 * ends, and the circular ones would give NaN outside. The in-out forms squeeze two half-height
 * curves into the range, meeting at 0.5.
 */
#pragma once

// The easing curves, inline so a tween's update evaluates its ease without a call.

#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine::detail::curves {

constexpr float kPi = 3.14159265f;
constexpr float kHalfPi = kPi / 2.0f;
constexpr float kBackOvershoot = 1.70158f;

inline float Power(float t, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

inline float InPower(float t, int n) {
    return Power(t, n);
}
inline float OutPower(float t, int n) {
    return 1.0f - Power(1.0f - t, n);
}
inline float InOutPower(float t, int n) {
    // Both halves give 0.5 at the middle. For n = 2, t = 0.25 gives 2 * 0.0625 = 0.125 and t =
    // 0.75 gives 1 - 0.25 / 2 = 0.875.
    return t < 0.5f ? Power(2.0f, n - 1) * Power(t, n) : 1.0f - Power(-2.0f * t + 2.0f, n) / 2.0f;
}

// Below zero while t < s / (s + 1); with s = 1.70158 it dips to about -0.1 near t = 0.42.
inline float InBack(float t, float s) {
    return (s + 1.0f) * t * t * t - s * t * t;
}
inline float OutBack(float t, float s) {
    const float u = t - 1.0f;
    return 1.0f + (s + 1.0f) * u * u * u + s * u * u;
}
inline float InOutBack(float t, float s) {
    // Each half is drawn at half height, so s is enlarged: 1.70158 becomes about 2.595, which dips
    // to about -0.2 before halving and so to -0.1 after it.
    const float s2 = s * 1.525f;
    if (t < 0.5f) return (4.0f * t * t * ((s2 + 1.0f) * 2.0f * t - s2)) / 2.0f;
    const float u = 2.0f * t - 2.0f;
    return (u * u * ((s2 + 1.0f) * u + s2) + 2.0f) / 2.0f;
}

// Amplitudes below 1 cannot reach the end value; they are treated as 1.
inline float ElasticPhase(float amplitude, float period) {
    // At amplitude 1 the asin is pi / 2, which gives this same quarter period; below 1 its
    // argument would exceed 1 and yield NaN.
    if (amplitude < 1.0f) return period / 4.0f;
    return period / (2.0f * kPi) * std::asin(1.0f / amplitude);
}
inline float InElastic(float t, float a, float p) {
    const float s = ElasticPhase(a, p);
    a = std::max(a, 1.0f);
    const float u = t - 1.0f;
    // The phase makes the curve land on its end: at t = 1 the sine is -1 / a, so the result is 1.
    return -(a * std::exp2(10.0f * u) * std::sin((u - s) * 2.0f * kPi / p));
}
inline float OutElastic(float t, float a, float p) {
    const float s = ElasticPhase(a, p);
    a = std::max(a, 1.0f);
    return a * std::exp2(-10.0f * t) * std::sin((t - s) * 2.0f * kPi / p) + 1.0f;
}
inline float InOutElastic(float t, float a, float p) {
    if (t < 0.5f) return InElastic(2.0f * t, a, p) / 2.0f;
    return (OutElastic(2.0f * t - 1.0f, a, p) + 1.0f) / 2.0f;
}

inline float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
inline float InBounce(float t) {
    return 1.0f - OutBounce(1.0f - t);
}
inline float InOutBounce(float t) {
    return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                    : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
}

inline float InExpo(float t) {
    // Starts at 2^-10, about 0.001, so Eased supplies the exact 0.
    return std::exp2(10.0f * t - 10.0f);
}
inline float OutExpo(float t) {
    return 1.0f - std::exp2(-10.0f * t);
}
inline float InOutExpo(float t) {
    return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f
                    : (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;
}

inline float InCirc(float t) {
    // t must not pass 1, or the root is taken of a negative number.
    return 1.0f - std::sqrt(1.0f - t * t);
}
inline float OutCirc(float t) {
    return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
}
inline float InOutCirc(float t) {
    if (t < 0.5f) return (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f;
    const float u = -2.0f * t + 2.0f;
    return (std::sqrt(1.0f - u * u) + 1.0f) / 2.0f;
}

// One flash rises from start to end, the next falls back; the shape bends each rise and fall.
inline float FlashShape(Ease ease, float u) {
    switch (ease) {
        case Ease::InFlash:
            return u * u;
        case Ease::OutFlash:
            return 1.0f - (1.0f - u) * (1.0f - u);
        case Ease::InOutFlash:
            return InOutPower(u, 2);
        default:
            return u;
    }
}
inline float EvaluateFlash(Ease ease, float t, float flashes) {
    // Rounded to a whole number of at least 1, so an overshoot of 0 still flashes once.
    const int count = std::max(1, static_cast<int>(std::lround(flashes)));
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return count % 2 == 0 ? 0.0f : 1.0f;
    const float position = t * static_cast<float>(count);
    // For t just below 1 the product can round up to count; the cap keeps it at the end of the
    // last flash.
    const int index = std::min(count - 1, static_cast<int>(position));
    const float shaped = FlashShape(ease, position - static_cast<float>(index));
    // Odd indexes run the shape from 1 down to 0: with 3 flashes, t = 0.4 is 0.2 into the second,
    // which gives 0.8 for Flash.
    return index % 2 == 0 ? shaped : 1.0f - shaped;
}

inline bool IsFlash(Ease ease) {
    return ease == Ease::Flash || ease == Ease::InFlash || ease == Ease::OutFlash ||
           ease == Ease::InOutFlash;
}

inline float DefaultElasticPeriod(Ease ease) {
    return ease == Ease::InOutElastic ? 0.45f : 0.3f;
}

// A period of 0 or less takes the ease's own.
inline float ElasticPeriod(Ease ease, float period) {
    return period <= 0.0f ? DefaultElasticPeriod(ease) : period;
}

// Inside (0, 1); flash eases take overshoot as their count of flashes.
[[gnu::always_inline]] inline float EvaluateCurve(Ease ease, float t, float overshoot,
                                                  float period) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return InPower(t, 2);
        case Ease::OutQuad:
            return OutPower(t, 2);
        case Ease::InOutQuad:
            return InOutPower(t, 2);
        case Ease::InCubic:
            return InPower(t, 3);
        case Ease::OutCubic:
            return OutPower(t, 3);
        case Ease::InOutCubic:
            return InOutPower(t, 3);
        case Ease::InQuart:
            return InPower(t, 4);
        case Ease::OutQuart:
            return OutPower(t, 4);
        case Ease::InOutQuart:
            return InOutPower(t, 4);
        case Ease::InQuint:
            return InPower(t, 5);
        case Ease::OutQuint:
            return OutPower(t, 5);
        case Ease::InOutQuint:
            return InOutPower(t, 5);
        case Ease::InExpo:
            return InExpo(t);
        case Ease::OutExpo:
            return OutExpo(t);
        case Ease::InOutExpo:
            return InOutExpo(t);
        case Ease::InCirc:
            return InCirc(t);
        case Ease::OutCirc:
            return OutCirc(t);
        case Ease::InOutCirc:
            return InOutCirc(t);
        case Ease::InElastic:
            // The elastic cases read overshoot as their amplitude.
            return InElastic(t, overshoot, ElasticPeriod(ease, period));
        case Ease::OutElastic:
            return OutElastic(t, overshoot, ElasticPeriod(ease, period));
        case Ease::InOutElastic:
            return InOutElastic(t, overshoot, ElasticPeriod(ease, period));
        case Ease::InBack:
            return InBack(t, overshoot);
        case Ease::OutBack:
            return OutBack(t, overshoot);
        case Ease::InOutBack:
            return InOutBack(t, overshoot);
        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOutBounce(t);
        case Ease::Flash:
        case Ease::InFlash:
        case Ease::OutFlash:
        case Ease::InOutFlash:
            return EvaluateFlash(ease, t, overshoot);
        default:
            // A value outside the enum eases linearly.
            return t;
    }
}

// The eased fraction (EvaluateEase): a flash ends where its count of flashes takes it.
[[gnu::always_inline]] inline float Eased(Ease ease, float t, float overshoot, float period) {
    if (t <= 0.0f) return 0.0f;
    // The count decides a flash's end: two flashes give 0 here, three give 1.
    if (t >= 1.0f) return IsFlash(ease) ? EvaluateFlash(ease, t, overshoot) : 1.0f;
    return EvaluateCurve(ease, t, overshoot, period);
}

}  // namespace engine::detail::curves
