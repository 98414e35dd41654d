/*
 * Numbers five repair steps 0 to 4; a step added after FixTVStand needs max raised to stay inside
 * the declared range.
 */
#pragma once

#include "engine/core/EnumName.h"

#include <cstdint>

namespace game {

// The house's indoor repair steps.
enum class HouseIndoorProgressMechanic : std::int32_t {
    FixChair = 0,
    FixWall = 1,
    FixPaint = 2,
    FixGround = 3,
    FixTVStand = 4,
};

}  // namespace game

template <>
struct engine::EnumRange<game::HouseIndoorProgressMechanic> {
    static constexpr int min = 0;
    static constexpr int max = 4;
};
