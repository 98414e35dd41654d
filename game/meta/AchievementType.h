#pragma once

#include "game/economy/MoneyValue.h"

#include <glm/glm.hpp>

namespace game {

// What an achievement counts.
enum class AchievementType {
    Unidentified = -1,
    Story_Merge = 0,
    Story_ConsecutiveSpend = 1,
    Story_TotalCollectedGold = 2,
    MetaHouse_DurationUseBed = 3,
    MetaHouse_DurationSitCouch = 4,
    MetaHouse_DurationUseHeater = 5,
    MetaHouse_DurationUseTVUnit = 6,
    MetaHouse_NumberOfFoldedShirt = 7,
    MetaHouse_DurationTakeShower = 8,
    Story_NumOfTap = 9,
};

// The set an achievement was taken into; only Daily and Weekly have pools.
enum class AchievementPeriod { Undefined = -1, Daily = 0, Weekly = 1, Monthly = 2 };

// The payload of AchievementActionPerformed: what was done, the note tier involved (Level1 when
// none), how much, after how long it counts, and where its floating text starts on the screen.
struct AchievementActionParameters {
    AchievementType achievementType = AchievementType::Unidentified;
    MoneyValue moneyValue = MoneyValue::Level1;
    float actionValue = 0.0f;
    float delay = 0.0f;
    glm::vec3 textSpawnPosScreen{0.0f};
};

}  // namespace game
