/*
 * Shows the hand icon in place of the fast-forward one on enable and when the configuration
 * arrives, and runs an endless attention loop from the start. A turn takes 3 seconds: 1.5 of rest,
 * 0.75 out and 0.75 back.
 */
#include "game/shell/ButtonEffects.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace game {

void ButtonEffects::OnEnable() {
    ShowHand();
    AddEvent<&ButtonEffects::ShowHand>(EventName::ConfigFetched);
}

void ButtonEffects::OnStart() {
    // Read before the loop starts, because each turn places the container relative to it: an x of
    // 100 goes to 80 and returns to 100.
    if (container) defaultLocalPos = container->localPosition();
    StartRoutine(Attention());
}

void ButtonEffects::ShowHand() {
    if (handIcon) handIcon->SetActive(true);
    if (fastForwardIcon) fastForwardIcon->SetActive(false);
}

engine::Routine ButtonEffects::Attention() {
    for (;;) {
        co_await engine::Wait(kPause);
        if (adIcon) {
            adIcon->SetLocalScale(glm::vec3(0.9f));
            engine::Tweens::Scale(*adIcon, 1.05f, kHalf).SetEase(engine::Ease::OutBounce);
        }
        if (container) {
            container->SetLocalPosition(defaultLocalPos);
            engine::Tweens::LocalMove(*container, defaultLocalPos - glm::vec3(kShift, 0, 0), kHalf)
                .SetEase(engine::Ease::OutBounce);
        }
        co_await engine::Wait(kHalf);
        if (adIcon) engine::Tweens::Scale(*adIcon, 0.9f, kHalf).SetEase(engine::Ease::InBack);
        if (container)
            engine::Tweens::LocalMove(*container, defaultLocalPos, kHalf)
                .SetEase(engine::Ease::InBack);
        co_await engine::Wait(kHalf);
    }
}

}  // namespace game
