/*
 * Fills the object's text with a value worked out from the saved beg level, once when enabled and
 * again when a stat point is spent.
 */
#include "game/economy/BegLevelAdvText.h"

#include "engine/ui/Text.h"
#include "game/economy/BegController.h"
#include "game/economy/Stats.h"
#include "game/framework/EventName.h"
#include "game/shell/QVLocalization.h"

#include <charconv>

namespace game {
namespace {

// 10, 2.5: the shortest fixed form that reads back as the same float.
std::string ShortestDecimal(float value) {
    // The largest float needs 39 digits in this form, so it fits.
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

std::string Localized(const std::string& text, bool isKey) {
    return isKey ? QVLocalization::GetLocalizedString(text, text) : text;
}

}  // namespace

void BegLevelAdvText::OnEnable() {
    AddEvent<&BegLevelAdvText::SetUI>(EventName::StatPointSpent);
    SetUI();
}

void BegLevelAdvText::SetUI() {
    auto* text = GetComponent<engine::Text>();
    if (!text) return;
    // With a multiplier of 2.5, beg level 3 and an offset of 1, the value reads 10.
    const std::string value = ShortestDecimal(
        percentMultiplier * static_cast<float>(BegController::BegLevel() + begLevelOffset));
    const std::string p = Localized(prefix, prefixIsKey);
    const std::string s = Localized(suffix, suffixIsKey);
    if (statIndex < 0) {
        text->text = p + value + s;
    } else {
        // The colour tag opens before the value, so it also covers the suffix unless the suffix
        // closes it.
        text->text = p + "\nLV" + std::to_string(Stats::GetStatByIndex(statIndex)) +
                     " <color=#6EFF00>+" + value + s;
    }
}

std::string BegLevelAdvText::Key() const {
    if (prefixIsKey) return prefix;
    if (suffixIsKey) return suffix;
    return {};
}

}  // namespace game
