/*
 * Opens and closes the settings panel from two buttons. The opener activates the panel, fades and
 * scales it in and hides its own button; the closer fades it out and brings the opener's button
 * back when the fade ends. Both raise their event at the click, before the tweens finish, and do
 * nothing when no panel is set.
 */
#include "game/shell/SettingsPanel.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/framework/ButtonClicks.h"

namespace game {
namespace {

constexpr float kDuration = 0.25f;

}  // namespace

void SettingsPanelOpener::OnEnable() {
    ListenToClicks(button, this, true);
}
void SettingsPanelOpener::OnDisable() {
    ListenToClicks(button, this, false);
}

void SettingsPanelOpener::Click() {
    if (!settingsPanelT) return;
    engine::CanvasGroup& panel = *settingsPanelT;
    panel.gameObject().SetActive(true);
    panel.blocksRaycasts = true;
    panel.SetAlpha(0.0f);
    engine::Tweens::Fade(panel, 1.0f, kDuration);
    if (popUp) {
        // The window grows from half size, and OutBack overshoots 1 slightly before settling,
        // which gives the pop.
        popUp->SetLocalScale(glm::vec3(0.5f));
        engine::Tweens::Scale(*popUp, 1.0f, kDuration).SetEase(engine::Ease::OutBack);
    }
    if (button) button->gameObject().SetActive(false);
    InvokeEvent(EventName::SettingsOpened);
}

void SettingsPanelCloser::OnEnable() {
    ListenToClicks(button, this, true);
}
void SettingsPanelCloser::OnDisable() {
    ListenToClicks(button, this, false);
}

void SettingsPanelCloser::Click() {
    if (!settingsPanelT) return;
    engine::CanvasGroup& panel = *settingsPanelT;
    // Touches are cut off as the fade starts, so a second click cannot land on the closing panel.
    panel.blocksRaycasts = false;
    engine::Ref<engine::CanvasGroup> hidden(&panel);
    engine::Ref<engine::Button> opener = openerButton;
    engine::Tweens::Fade(panel, 0.0f, kDuration).OnComplete([hidden, opener] {
        if (hidden) hidden->gameObject().SetActive(false);
        if (opener) opener->gameObject().SetActive(true);
    });
    if (popUp) engine::Tweens::Scale(*popUp, 0.2f, kDuration).SetEase(engine::Ease::InBack);
    InvokeEvent(EventName::SettingsClosed);
}

}  // namespace game
