/*
 * Copies a text character by character and skips the known tags, opening or closing.
 */
#include "engine/ui/RichText.h"

#include <array>

namespace engine::RichText {
namespace {

// Tags that open with a value ("<color=#fff>") or stand alone ("<b>"), and their closing forms.
constexpr std::array<std::string_view, 5> kTags{"color", "b", "i", "size", "sprite"};

bool IsTag(std::string_view inside) {
    // One leading slash is dropped and the name ends at '=', so "/color" and "color=#fff" both
    // compare as "color".
    if (!inside.empty() && inside.front() == '/') inside.remove_prefix(1);
    const std::string_view name = inside.substr(0, inside.find('='));
    for (std::string_view tag : kTags)
        if (name == tag) return true;
    return false;
}

}  // namespace

std::string Plain(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const std::size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos && IsTag(text.substr(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
        }
        // Only the '<' of an unknown tag is copied before scanning goes on, so "<<b>x" gives "<x".
        plain += text[i++];
    }
    return plain;
}

}  // namespace engine::RichText
