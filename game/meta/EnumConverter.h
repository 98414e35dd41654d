#pragma once

#include "game/meta/AchievementType.h"
#include "game/meta/ClickableObjects.h"
#include "game/meta/ItemType.h"

namespace game {

// The tables between the meta house's stations and activities and the achievement types; any
// other input gives -1.
class EnumConverter {
public:
    static AchievementType ConvertToAchievementType(ItemType type);
    static ItemType ConvertToItemType(AchievementType type);
    static AchievementType ConvertToAchievementType(ClickableObjects::ClickableObjectTypes type);
};

}  // namespace game
