#pragma once

#include "engine/core/EnumName.h"

#include <cstdint>

namespace game {

// The main character's body type.
enum class CharacterType : std::int32_t {
    Undefined = -1,
    MainMale = 0,
    MainFemale = 1,
};

}  // namespace game

template <>
struct engine::EnumRange<game::CharacterType> {
    static constexpr int min = -1;
    static constexpr int max = 1;
};
