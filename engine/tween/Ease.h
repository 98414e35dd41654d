#pragma once

namespace engine {

// The tweening library's easing curves. Back eases take an overshoot, elastic eases an amplitude
// and a period; flash eases go back and forth between start and end, overshoot giving the number
// of flashes (an even count ends where it began).
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

// What a tween eases with when nothing else is set.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The overshoot (back), amplitude (elastic) or flash count an ease uses unless one is given.
float DefaultOvershoot(Ease ease);
// The elastic period an ease uses unless one is given (unused by the other eases).
float DefaultPeriod(Ease ease);

// The eased fraction for t in 0..1. Every ease gives exactly 0 at t <= 0 and exactly 1 at t >= 1,
// except the flash eases, which end at 0 after an even number of flashes.
float EvaluateEase(Ease ease, float t, float overshoot, float period);

}  // namespace engine
