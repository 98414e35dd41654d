#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/framework/ScriptBase.h"

namespace game {

// The HUD's settings button: opens the settings panel with a fade and a pop.
class SettingsPanelOpener : public ScriptBase {
public:
    // Scene values
    engine::Ref<engine::Button> button;
    engine::Ref<engine::CanvasGroup> settingsPanelT;
    engine::Ref<engine::Transform> popUp;  // the panel's window

    void Click();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// The settings panel's close button: fades the panel out and shows the settings button again.
class SettingsPanelCloser : public ScriptBase {
public:
    // Scene values
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Button> openerButton;
    engine::Ref<engine::CanvasGroup> settingsPanelT;
    engine::Ref<engine::Transform> popUp;

    void Click();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
