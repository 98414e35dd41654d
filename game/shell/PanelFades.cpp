/*
 * Fades canvas groups in and out and ties their touch blocking to the fade. The functions kill the
 * tweens already running on the group before starting their own, and the completion callbacks hold
 * a Ref and test it because the panel may be destroyed before the fade ends.
 */
#include "game/shell/PanelFades.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace game::PanelFades {

engine::TweenHandle Show(engine::CanvasGroup& panel, float delay) {
    panel.gameObject().SetActive(true);
    engine::Tweens::Kill(engine::TweenTarget::Of(panel));
    panel.blocksRaycasts = false;
    engine::Ref<engine::CanvasGroup> shown(&panel);
    return engine::Tweens::Fade(panel, 1.0f, kFadeTime).SetDelay(delay).OnComplete([shown] {
        if (shown) shown->blocksRaycasts = true;
    });
}

engine::TweenHandle Hide(engine::CanvasGroup& panel, bool keepActive, std::function<void()> done) {
    // Without the kill, a Show still under way could finish later and turn touches back on for a
    // panel that is hiding.
    engine::Tweens::Kill(engine::TweenTarget::Of(panel));
    panel.blocksRaycasts = false;
    engine::Ref<engine::CanvasGroup> hidden(&panel);
    return engine::Tweens::Fade(panel, 0.0f, kFadeTime)
        .OnComplete([hidden, keepActive, done = std::move(done)] {
            if (hidden && !keepActive) hidden->gameObject().SetActive(false);
            // Tested apart from the panel, so done does not depend on the panel still existing.
            if (done) done();
        });
}

void FadeHud(engine::CanvasGroup* hud, bool shown) {
    if (!hud) return;
    engine::Tweens::Kill(engine::TweenTarget::Of(*hud));
    if (!shown) hud->blocksRaycasts = false;
    engine::Ref<engine::CanvasGroup> faded(hud);
    engine::Tweens::Fade(*hud, shown ? 1.0f : 0.0f, kFadeTime).OnComplete([faded, shown] {
        if (faded && shown) faded->blocksRaycasts = true;
    });
}

}  // namespace game::PanelFades
