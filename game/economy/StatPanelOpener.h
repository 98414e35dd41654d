#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/framework/ScriptBase.h"

namespace game {

// The HUD button that opens the stats window outside a story: the window fades in over the
// in-game HUD and begging stands still until the window is closed.
class StatPanelOpener : public ScriptBase {
public:
    // Scene values
    engine::Ref<engine::Button> button;
    engine::Ref<engine::CanvasGroup> statPanelT;         // the stats window
    engine::Ref<engine::CanvasGroup> inGameCanvasGroup;  // the in-game HUD

    void Click();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// The stats window's continue button: the window fades out and begging goes on.
class StatButton_Continue final : public ScriptBase {
public:
    // Scene values
    engine::Ref<engine::Button> button;
    engine::Ref<engine::CanvasGroup> statPanelT;
    engine::Ref<engine::CanvasGroup> inGameCanvasGroup;

    void Click();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
