/*
 * Numbers the four cards from 0, keeps -1 for Undefined, and declares both ends as the enum's
 * range.
 */
#pragma once

#include "engine/core/EnumName.h"

#include <cstdint>

namespace game {

// The hangover chapter's cards.
enum class HangoverCard : std::int32_t {
    Undefined = -1,
    HouseKeeping = 0,
    WakePeopleUp = 1,
    HideTheGiraffe = 2,
    FireTheCannon = 3,
};

}  // namespace game

template <>
struct engine::EnumRange<game::HangoverCard> {
    static constexpr int min = -1;
    static constexpr int max = 3;
};
