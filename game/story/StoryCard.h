/*
 * Gives the story cards of many chapters one shared numbering, with 0 for none, and states its
 * bounds for EnumRange. The part of a name before the underscore groups the cards, but the numbers
 * don't always follow those groups.
 */
#pragma once

#include "engine/core/EnumName.h"

#include <cstdint>

namespace game {

// The identity of a chapter's story card. Member names are part of saved keys: keep them.
enum class StoryCard : std::int32_t {
    // Also what a GeneralStoryActivity sends when its scene value isn't set.
    Undefined = 0,
    Beach_PutOnSunscreenToLandlady = 1,
    Beach_BuySearing = 2,
    Beach_BuySunbedAndUmbrella = 3,
    Beach_BuyKingsRing = 4,
    BeachShark_BoxingGloves = 5,
    BeachShark_UseSnorkel = 6,
    BeachShark_HitTheSharkUsingBat = 7,
    BeachShark_ThrowMeat = 8,
    BeachNight_PlayGuitar = 9,
    BeachNight_ActivateBonfire = 10,
    BeachNight_BuyChair = 11,
    BeachNight_LightSkyLantern = 12,
    MarketPart1_EatingNoodle = 13,
    MarketPart1_Skate = 14,
    MarketPart1_WearGlasses = 15,
    SpaceEp1_ThrowToiletPaper = 16,
    SpaceEp1_DistractGuardians = 17,
    SpaceEp1_BuySpaceWeapon = 18,
    SpaceEp2_BuyHull = 19,
    SpaceEp2_BuyRockets = 20,
    SpaceEp2_BuyWings = 21,
    SpaceEp2_BuyFuel = 22,
    SpaceEp2_FillFuel = 23,
    MarketPart2_Hat = 24,
    MarketPart2_Wig = 25,
    MarketPart2_Dress = 26,
    MarketPart2_BuyFireworks = 27,
    Level1_WearGlasses = 28,
    // Stands apart from the other SpaceEp2 cards, 19 to 23, so a test by number range would miss
    // it.
    SpaceEp2_BuyEngines = 29,
    Fight_ThrowChicken = 30,
    Fight_ThrowCone = 31,
    Fight_HurricaneKick = 32,
    Fight_FlyingKick = 33,
    Fight_ThrowBoomerang = 34,
    Fight_ThrowTrash = 35,
    FixBedroom_FixBed = 36,
    FixBedroom_FixWalls = 37,
    FixBedroom_DecorateRoom = 38,
    Limo_BuyDrinks = 39,
    Limo_InvitePeople = 40,
    Limo_RentAHouse = 41,
};

}  // namespace game

template <>
struct engine::EnumRange<game::StoryCard> {
    static constexpr int min = 0;
    // Equals the last member; a card appended as 42 needs 42 here.
    static constexpr int max = 41;
};
