#pragma once

#include <string>
#include <string_view>

namespace game {

// Text helpers for localized strings.
class StringExtension {
public:
    // Every backslash followed by the letter n becomes a line break; null or empty gives "".
    static std::string ParceNewLine(std::string_view s);
    // The current language's text for key.
    static std::string Translate(std::string_view key);
};

}  // namespace game
