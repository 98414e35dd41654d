/*
 * Numbers the cards from 0, with -1 for none, and states the same bounds for EnumRange.
 */
#pragma once

#include "engine/core/EnumName.h"

#include <cstdint>

namespace game {

// The restaurant chapter's cards.
enum class RestaurantCard : std::int32_t {
    Undefined = -1,
    OrderMeat = 0,
    AskForSalt = 1,
    OrderSmallPortion = 2,
    AskForPresentation = 3,
    AskForSliceTheMeat = 4,
};

}  // namespace game

template <>
struct engine::EnumRange<game::RestaurantCard> {
    // A card added as 5 needs max raised to 5.
    static constexpr int min = -1;
    static constexpr int max = 4;
};
