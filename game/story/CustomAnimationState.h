#pragma once

#include "engine/core/EnumName.h"

#include <cstdint>

namespace game {

// Fight moves; each member's name is the character animator state that plays it.
enum class CustomAnimationState : std::int32_t {
    ThrowChicken = 0,
    ThrowCone = 1,
    HurricaneKick = 2,
    FlyingKick = 3,
    ThrowBoomerang = 4,
    HydrantKick = 5,
    ThrowTrash = 6,
    Defeat = 7,
    GetHit = 8,
};

}  // namespace game

template <>
struct engine::EnumRange<game::CustomAnimationState> {
    static constexpr int min = 0;
    static constexpr int max = 8;
};
