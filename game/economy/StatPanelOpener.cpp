/*
 * Opens and closes the stats window as two mirrored clicks, each fading the window and the HUD in
 * opposite directions. The story flag is the state they share: opening sets it and closing clears
 * it, and while it is set the opener ignores clicks. Each click changes the flag before it sends
 * its event, so listeners see the new state.
 */
#include "game/economy/StatPanelOpener.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/framework/ButtonClicks.h"
#include "game/shell/StoryFlag.h"

namespace game {
namespace {

constexpr float kFadeTime = 0.25f;

// The in-game HUD takes touches again (shown) or lets them go (hidden) as it fades.
void FadeHud(engine::Ref<engine::CanvasGroup>& hud, bool shown) {
    if (!hud) return;
    hud->blocksRaycasts = shown;
    engine::Tweens::Fade(*hud, shown ? 1.0f : 0.0f, kFadeTime);
}

}  // namespace

void StatPanelOpener::OnEnable() {
    ListenToClicks(button, this, true);
}
void StatPanelOpener::OnDisable() {
    ListenToClicks(button, this, false);
}

// Never over a story: the window's close lets begging go on, which would end the story's hold.
void StatPanelOpener::Click() {
    if (StoryFlag::IsStoryOngoing()) return;
    if (statPanelT) {
        engine::CanvasGroup& panel = *statPanelT;
        panel.gameObject().SetActive(true);
        panel.SetAlpha(0.0f);
        engine::Ref<engine::CanvasGroup> shown(&panel);
        engine::Tweens::Fade(panel, 1.0f, kFadeTime).OnComplete([shown] {
            // The window takes touches only once fully faded in. The lambda holds a Ref and tests
            // it, as the panel may be gone by then.
            if (shown) shown->blocksRaycasts = true;
        });
    }
    FadeHud(inGameCanvasGroup, false);
    StoryFlag::SetIsStoryOngoing(true);
    InvokeEvent(EventName::StatsWindowShown);
}

void StatButton_Continue::OnEnable() {
    ListenToClicks(button, this, true);
}
void StatButton_Continue::OnDisable() {
    ListenToClicks(button, this, false);
}

void StatButton_Continue::Click() {
    if (statPanelT) {
        engine::CanvasGroup& panel = *statPanelT;
        // Touches stop at once, but the object stays active until the fade has ended, or the fade
        // would not be seen.
        panel.blocksRaycasts = false;
        engine::Ref<engine::CanvasGroup> hidden(&panel);
        engine::Tweens::Fade(panel, 0.0f, kFadeTime).OnComplete([hidden] {
            if (hidden) hidden->gameObject().SetActive(false);
        });
    }
    FadeHud(inGameCanvasGroup, true);
    StoryFlag::SetIsStoryOngoing(false);
    InvokeEvent(EventName::StatsWindowHidden);
}

}  // namespace game
