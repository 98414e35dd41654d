/*
 * Numbers the destinations 0 to 17 without gaps and declares that span as the enum's range.
 */
#pragma once

#include "engine/core/EnumName.h"

#include <cstdint>

namespace game {

// Where a dissolving card's bought thing flies to.
enum class EndPoints : std::int32_t {
    OnShoe = 0,
    OnHair = 1,
    OnBody = 2,
    OnHouse = 3,
    OnHouseWindow = 4,
    OnHouseRoof = 5,
    OnHouseWall = 6,
    OnIndoorWall = 7,
    OnIndoorPaint = 8,
    OnIndoorChair = 9,
    OnIndoorTVStand = 10,
    OnIndoorGround = 11,
    OnCarWheel = 12,
    OnCarBody = 13,
    OnCarGlass = 14,
    OnCarBodyWork = 15,
    OnCharacterHand = 16,
    OnBeardPos = 17,
};

}  // namespace game

// A member added after OnBeardPos needs max raised along with it, or it falls outside the declared
// range.
template <>
struct engine::EnumRange<game::EndPoints> {
    static constexpr int min = 0;
    static constexpr int max = 17;
};
