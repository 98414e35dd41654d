/*
 * Gives out-of-line access to the inline curves, so callers need not include EaseCurves.h.
 */
#include "engine/tween/Ease.h"

#include "engine/tween/EaseCurves.h"

namespace engine {

float DefaultOvershoot(Ease ease) {
    switch (ease) {
        case Ease::InBack:
        case Ease::OutBack:
        case Ease::InOutBack:
            return detail::curves::kBackOvershoot;
        default:
            // For an elastic ease this is the amplitude, for a flash ease a single flash.
            return 1.0f;
    }
}

float DefaultPeriod(Ease ease) {
    return detail::curves::DefaultElasticPeriod(ease);
}

float EvaluateEase(Ease ease, float t, float overshoot, float period) {
    return detail::curves::Eased(ease, t, overshoot, period);
}

}  // namespace engine
