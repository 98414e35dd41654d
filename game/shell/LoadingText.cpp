/*
 * Fades the object's own label in once, then hands over to an endless fade out and in. The
 * completion callback holds a plain pointer to the text, so the tweens must be killed before the
 * text goes.
 */
#include "game/shell/LoadingText.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

namespace game {

namespace {
constexpr float kPulseTime = 0.75f;
}

void LoadingText::ShowLoadingText() {
    auto* text = GetComponent<engine::Text>();
    if (!text) return;
    engine::Tweens::Kill(*text);
    engine::Tweens::Fade(*text, 1.0f, kPulseTime).SetEase(engine::Ease::OutSine).OnComplete([text] {
        // One fade takes 0.75 seconds, so a full pulse lasts 1.5.
        engine::Tweens::Fade(*text, 0.0f, kPulseTime)
            .SetEase(engine::Ease::InSine)
            .SetLoops(-1, engine::LoopType::Yoyo);
    });
}

void LoadingText::OnDisable() {
    KillTweens();
}

void LoadingText::OnDestroy() {
    KillTweens();
}

void LoadingText::KillTweens() {
    if (auto* text = GetComponent<engine::Text>()) engine::Tweens::Kill(*text);
}

}  // namespace game
