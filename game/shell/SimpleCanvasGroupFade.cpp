/*
 * Tweens a canvas group's alpha and updates touch blocking and the active state around it. The
 * SimpleFade methods go through SetFade with the current alpha as the start; the Fixed ones take a
 * delay and use kFixedFadeTime, the others take the duration and start without delay.
 */
#include "game/shell/SimpleCanvasGroupFade.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

float SimpleCanvasGroupFade::CurrentAlpha() const {
    const auto* group = GetComponent<engine::CanvasGroup>();
    return group ? group->alpha() : 0.0f;
}

void SimpleCanvasGroupFade::SetFade(float beginAlpha, float endAlpha, float duration, float delay) {
    engine::Ref<engine::CanvasGroup> group = GetComponent<engine::CanvasGroup>();
    if (!group) return;
    // Only an endAlpha of exactly 0 switches the panel off: 0.05 passes the first test but fails
    // the last, so the object stays active.
    const bool switchOff = endAlpha < 0.1f && deactivateIfAlpha0 && endAlpha == 0.0f;
    // The start is read when the tween starts, after its delay: there it jumps to beginAlpha.
    engine::Tween::To(
        *group, [beginAlpha] { return beginAlpha; },
        [group](float alpha) {
            if (group) group->SetAlpha(alpha);
        },
        endAlpha, duration)
        .SetDelay(delay)
        .SetUpdate(true)
        .OnStart([group, endAlpha] {
            if (group && endAlpha > 0.9f) group->blocksRaycasts = true;
        })
        .OnComplete([group, switchOff] {
            if (!group || !switchOff) return;
            group->blocksRaycasts = false;
            group->gameObject().SetActive(false);
        });
}

void SimpleCanvasGroupFade::SimpleFadeTo1(float duration) {
    // An earlier fade to 0 may have deactivated the object, so it is activated before the fade.
    gameObject().SetActive(true);
    SetFade(CurrentAlpha(), 1.0f, duration, 0.0f);
}

void SimpleCanvasGroupFade::SimpleFadeTo1Fixed(float delay) {
    gameObject().SetActive(true);
    SetFade(CurrentAlpha(), 1.0f, kFixedFadeTime, delay);
}

void SimpleCanvasGroupFade::SimpleFadeTo0(float duration) {
    SetFade(CurrentAlpha(), 0.0f, duration, 0.0f);
}

void SimpleCanvasGroupFade::SimpleFadeTo0Fixed(float delay) {
    // The alpha is sampled now but applied after the delay, so a change made in between is
    // overwritten by this older value.
    SetFade(CurrentAlpha(), 0.0f, kFixedFadeTime, delay);
}

void SimpleCanvasGroupFade::SimpleFadeTo0WithClick(float duration) {
    // Cuts touches off at once, where SimpleFadeTo0 leaves them as they are while the fade runs.
    if (auto* group = GetComponent<engine::CanvasGroup>()) group->blocksRaycasts = false;
    SetFade(CurrentAlpha(), 0.0f, duration, 0.0f);
}

}  // namespace game
