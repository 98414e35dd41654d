#pragma once

#include <string_view>

namespace game {

// Sends a meta-house analytics text with the total play time: once ever a first-time text
// (remembered under onceKey), then the text of every time.
void ReportMetaHouseMove(std::string_view onceKey, std::string_view firstText,
                         std::string_view text);

}  // namespace game
