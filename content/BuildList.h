#pragma once

#include "engine/scene/Scene.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace content {

// The level scenes in build order, each named after its chapter: level n plays the n-th.
inline constexpr std::array<std::string_view, 19> kLevelScenes{
    "Level01_RestaurantEntrance",
    "Level02_Restaurant",
    "Level03_HousePurchase",
    "Level04_OuterHouse",
    "Level05_InnerHouse",
    "Level06_Bedroom",
    "Level07_CarRepair",
    "Level08_ClubEntry",
    "Level09_Club",
    "Level10_StreetFight",
    "Level11_Limousine",
    "Level12_Hangover",
    "Level13_Beach",
    "Level14_SharkAttack",
    "Level15_BeachNight",
    "Level16_SpaceOne",
    "Level17_SpaceTwo",
    "Level18_MarketOne",
    "Level19_MarketTwo",
};

// The game's scenes in build order; registers the resources they load.
std::vector<engine::SceneEntry> BuildList();

// The task names of the cards of the level's chapter; none while its chapter is not built.
std::vector<std::string> ChapterCardNames(int level);

}  // namespace content
