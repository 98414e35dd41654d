/*
 * Builds the stat points line from a localized template, once at creation and again when points or
 * the language change.
 */
#include "game/economy/StatPointUpdater.h"

#include "engine/core/GameObject.h"
#include "game/shell/Currencies.h"
#include "game/shell/QVLocalization.h"

#include <string>

namespace game {

void StatPointUpdater::OnCreate() {
    _text = GetComponent<engine::Text>();
    Refresh();
}

void StatPointUpdater::OnEnable() {
    AddEvent<&StatPointUpdater::Refresh>(EventName::StatPointSpent);
    AddEvent<&StatPointUpdater::Refresh>(EventName::StatPointEarned);
    AddEvent<&StatPointUpdater::Refresh>(EventName::OnChangeLocalization);
}

void StatPointUpdater::Refresh(const Payload&) {
    // Events may call this on an object that has no Text component.
    if (!_text) return;
    std::string text = QVLocalization::GetLocalizedString("statPoints", "{0} POINTS AVAILABLE");
    const int points = Currencies::StatPoint();
    std::string number = std::to_string(points);
    if (points > 0) number = "<color=green>" + number + "</color>";
    // The search resumes behind the inserted number, so each placeholder is replaced once; 3 is
    // the length of "{0}".
    for (auto at = text.find("{0}"); at != std::string::npos;
         at = text.find("{0}", at + number.size()))
        text.replace(at, 3, number);
    _text->text = std::move(text);
}

}  // namespace game
