/*
 * Clamps the chosen index to the options and copies that option's text and sprite to the caption.
 * Both setters go through Change, whose result tells SetValue whether there is anything to report.
 */
#include "engine/ui/Dropdown.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine {

bool Dropdown::Change(int value) {
    // With three options, 7 becomes 2 and -4 becomes 0. Without options the limit is 0, since -1
    // would put clamp's upper bound below its lower one.
    const int last = std::max(0, static_cast<int>(options.size()) - 1);
    const int clamped = std::clamp(value, 0, last);
    if (clamped == value_) return false;
    value_ = clamped;
    RefreshShownValue();
    return true;
}

void Dropdown::SetValue(int value) {
    if (Change(value)) onValueChanged.Invoke(value_);
}

void Dropdown::SetValueWithoutNotify(int value) {
    Change(value);
}

void Dropdown::AddOptions(const std::vector<OptionData>& added) {
    options.insert(options.end(), added.begin(), added.end());
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) options.push_back({text, {}});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // The options are public and may have shrunk below the index; the caption is then blanked.
    const bool has = value_ >= 0 && value_ < static_cast<int>(options.size());
    const OptionData shown = has ? options[static_cast<std::size_t>(value_)] : OptionData{};
    if (Text* caption = captionText.Get()) caption->text = shown.text;
    if (Image* image = captionImage.Get()) {
        image->sprite = shown.image;
        image->SetEnabled(!shown.image.empty());
    }
}

}  // namespace engine
