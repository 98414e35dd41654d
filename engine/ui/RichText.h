#pragma once

#include <string>
#include <string_view>

namespace engine {

// Rich-text markup stays in a label's text as written ("<color=green>3</color>",
// "12<sprite=0>"); a host that draws text reads the tags, headless code reads the plain text.
namespace RichText {

// The text without its tags: colour, bold, italic, size and inline sprites (a sprite shows
// nothing in plain text). Anything in angle brackets that is not a known tag stays.
std::string Plain(std::string_view text);

}  // namespace RichText

}  // namespace engine
