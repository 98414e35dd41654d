#pragma once

#include "game/meta/Achievement.h"

#include <string>
#include <string_view>
#include <vector>

namespace content {

// The daily and weekly pools of the achievements from their data table
// (content/data/Achievements.json), with the problems that kept entries out.
struct AchievementPools {
    std::string dailyPrefix;
    std::vector<game::Achievement> daily;
    std::vector<game::Achievement> weekly;
    std::vector<std::string> errors;
};

AchievementPools ParseAchievementPools(std::string_view json);
// The shipped table, read once a process; its problems go to the log the first time.
AchievementPools LoadAchievementPools();

}  // namespace content
