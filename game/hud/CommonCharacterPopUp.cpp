/*
 * Opens and closes a window as two mirrored calls. Showing activates the window, fades it in, pops
 * its first child and fades the HUD out; hiding runs the same tweens backwards and deactivates the
 * window at the end. The story flag and the shown or hidden event go out immediately in both
 * directions, while the tweens are still running, so listeners must not assume that the animation
 * has finished.
 */
#include "game/hud/CommonCharacterPopUp.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/shell/StoryFlag.h"

namespace game {

namespace {

constexpr float kSmall = 0.1f;

engine::Transform* FirstChild(engine::CanvasGroup& window) {
    engine::Transform& t = window.transform();
    return t.childCount() > 0 ? t.GetChild(0) : nullptr;
}

}  // namespace

void CommonCharacterPopUp::ShowPopUp() {
    if (commonCharacterPopUp) {
        engine::Ref<engine::CanvasGroup> window = commonCharacterPopUp;
        window->gameObject().SetActive(true);
        window->SetAlpha(0.0f);
        engine::Tweens::Fade(*window, 1.0f, kTime);
        if (engine::Transform* panel = FirstChild(*window)) {
            panel->gameObject().SetActive(true);
            panel->SetLocalScale(glm::vec3(kSmall));
            // Raycast blocking comes on when the pop ends, 0.25 s in. The captured reference is
            // tested because the window may be destroyed before then.
            engine::Tweens::Scale(*panel, 1.0f, kTime)
                .SetEase(engine::Ease::OutBack)
                .OnComplete([window] {
                    if (window) window->blocksRaycasts = true;
                });
        }
    }
    if (inGameCanvasGroup) {
        inGameCanvasGroup->blocksRaycasts = false;
        engine::Tweens::Fade(*inGameCanvasGroup, 0.0f, kTime);
    }
    StoryFlag::SetIsStoryOngoing(true);
    InvokeEvent(EventName::StatsWindowShown);
}

void CommonCharacterPopUp::HidePopUo() {
    if (commonCharacterPopUp) {
        engine::Ref<engine::CanvasGroup> window = commonCharacterPopUp;
        engine::Tweens::Fade(*window, 0.0f, kTime).SetEase(engine::Ease::InSine);
        window->blocksRaycasts = false;
        engine::Transform* panel = FirstChild(*window);
        // Without a child the window itself is scaled to 1, so the tween still lasts kTime and its
        // callback still deactivates the window.
        engine::Tweens::Scale(panel ? *panel : window->transform(), panel ? kSmall : 1.0f, kTime)
            .SetEase(engine::Ease::InBack)
            .OnComplete([window] {
                if (window) window->gameObject().SetActive(false);
            });
    }
    if (inGameCanvasGroup) {
        inGameCanvasGroup->blocksRaycasts = true;
        engine::Tweens::Fade(*inGameCanvasGroup, 1.0f, kTime);
    }
    StoryFlag::SetIsStoryOngoing(false);
    InvokeEvent(EventName::StatsWindowHidden);
}

}  // namespace game
