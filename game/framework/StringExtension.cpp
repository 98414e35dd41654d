/*
 * Turns escaped line breaks in text into real ones and looks up translations by key.
 */
#include "game/framework/StringExtension.h"

#include "game/framework/LocalizationService.h"

namespace game {

std::string StringExtension::ParceNewLine(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A backslash at the very end has no partner and is copied as it is.
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
            out += '\n';
            ++i;
            continue;
        }
        out += s[i];
    }
    return out;
}

std::string StringExtension::Translate(std::string_view key) {
    return Localization::LocalizationService::Instance().GetTextByKey(key);
}

}  // namespace game
