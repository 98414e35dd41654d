/*
 * Numbers four repair steps 0 to 3 and declares those ends as the enum's range, so both change
 * together.
 */
#pragma once

#include "engine/core/EnumName.h"

#include <cstdint>

namespace game {

// The house's outdoor repair steps.
enum class HouseProgress : std::int32_t {
    ClearWood = 0,
    PaintRoof = 1,
    PaintWall = 2,
    FixWindows = 3,
};

}  // namespace game

template <>
struct engine::EnumRange<game::HouseProgress> {
    static constexpr int min = 0;
    static constexpr int max = 3;
};
