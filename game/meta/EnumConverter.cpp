/*
 * Converts between stations, activities and achievement types by scanning one shared table from
 * the top and returning the first matching row. Values must therefore stay unique within a column
 * for the lookups to agree in both directions.
 */
#include "game/meta/EnumConverter.h"

#include "engine/core/EnumName.h"
#include "engine/core/Log.h"

#include <array>

namespace game {
namespace {

using Activity = ClickableObjects::ClickableObjectTypes;

struct Row {
    ItemType station;
    Activity activity;
    AchievementType achievement;
};

// Stations without a row, such as Light or Mirror, convert to Unidentified. The array size has to
// grow with the rows: a larger size without a new row would leave a zeroed entry at the end.
constexpr std::array<Row, 6> kRows{{
    {ItemType::Bed, Activity::Bed, AchievementType::MetaHouse_DurationUseBed},
    {ItemType::Couch, Activity::Couch, AchievementType::MetaHouse_DurationSitCouch},
    {ItemType::Heater, Activity::Heater, AchievementType::MetaHouse_DurationUseHeater},
    {ItemType::TV, Activity::TV, AchievementType::MetaHouse_DurationUseTVUnit},
    {ItemType::Wardrobe, Activity::FoldDress, AchievementType::MetaHouse_NumberOfFoldedShirt},
    {ItemType::Shower, Activity::Shower, AchievementType::MetaHouse_DurationTakeShower},
}};

}  // namespace

AchievementType EnumConverter::ConvertToAchievementType(ItemType type) {
    for (const Row& row : kRows)
        if (row.station == type) return row.achievement;
    return AchievementType::Unidentified;
}

ItemType EnumConverter::ConvertToItemType(AchievementType type) {
    for (const Row& row : kRows)
        if (row.achievement == type) return row.station;
    return ItemType::Undefined;
}

AchievementType EnumConverter::ConvertToAchievementType(Activity type) {
    for (const Row& row : kRows)
        if (row.activity == type) return row.achievement;
    // Only this lookup logs a miss; the two above return their fallback silently.
    engine::Log::Warning("Implement new miniGameType conversion (MiniGameType: {})",
                         engine::EnumToString(type));
    return AchievementType::Unidentified;
}

}  // namespace game
