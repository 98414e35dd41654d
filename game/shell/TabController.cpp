/*
 * Opens one tab's panel, closes the others and saves the chosen index. OnStart restores the saved
 * index through Select, so a restored tab is set up like a clicked one.
 */
#include "game/shell/TabController.h"

#include "engine/core/GameObject.h"
#include "engine/save/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/framework/SaveKeys.h"

#include <algorithm>

namespace game {

void TabController::OnStart() {
    if (tabsWithPanel.empty()) return;
    const int last = static_cast<int>(tabsWithPanel.size()) - 1;
    // Clamped because the saved index may not fit the list: with three tabs, a saved 5 opens index
    // 2.
    const int saved =
        std::clamp(engine::PrefsStore::GetInt(SaveKeys::LastSavedTab, kDefaultTab), 0, last);
    Select(tabsWithPanel[static_cast<std::size_t>(saved)].tab.Get());
}

void TabController::Select(engine::Button* button) {
    for (std::size_t i = 0; i < tabsWithPanel.size(); ++i) {
        const TabWithPanel& entry = tabsWithPanel[i];
        const bool chosen = entry.tab && entry.tab.Get() == button;
        if (entry.panel) entry.panel->SetActive(chosen);
        if (!entry.tab) continue;
        entry.tab->interactable = !chosen;
        if (!chosen) continue;
        // The line goes last and then the tab, so among siblings the open tab draws over the line.
        if (tabLine) tabLine->SetAsLastSibling();
        entry.tab->transform().SetAsLastSibling();
        engine::PrefsStore::SetInt(SaveKeys::LastSavedTab, static_cast<int>(i));
        if (defaultPanelBG) defaultPanelBG->color = entry.bgColor;
    }
}

}  // namespace game
