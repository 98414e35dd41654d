/*
 * Numbers the repair steps and states their value range, which must widen for any step numbered
 * past 4.
 */
#pragma once

#include "engine/core/EnumName.h"

#include <cstdint>

namespace game {

// The car repair steps.
enum class CarProgress : std::int32_t {
    FixBody = 0,
    FixGlass = 1,
    FixBodyWork = 2,
    PaintCar = 3,
    FixWheels = 4,
};

}  // namespace game

template <>
struct engine::EnumRange<game::CarProgress> {
    static constexpr int min = 0;
    static constexpr int max = 4;
};
