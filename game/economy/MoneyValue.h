#pragma once

#include "engine/core/EnumName.h"

#include <cstdint>

namespace game {

// A note's tier, or what a board cell holds instead. The tier's number is also its index into
// the cash-value table; member names are sent as texts ("Level7").
enum class MoneyValue : std::int32_t {
    Level1 = 0,
    Level2 = 1,
    Level3 = 2,
    Level4 = 3,
    Level5 = 4,
    Level6 = 5,
    Level7 = 6,
    Level8 = 7,
    Level9 = 8,
    Level10 = 9,
    Level11 = 10,
    Level12 = 11,
    Null = 99,     // an empty cell
    Letter = 999,  // a letter lies on the cell, or the cell is reserved while a merge plays
};

inline constexpr int kMoneyTierCount = 12;

// A real note tier (Level1 .. Level12).
constexpr bool IsMoneyTier(MoneyValue value) {
    const auto raw = static_cast<std::int32_t>(value);
    return raw >= 0 && raw < kMoneyTierCount;
}

// What a saved cell may hold: a tier, nothing or a letter.
constexpr bool IsKnownMoneyValue(MoneyValue value) {
    return IsMoneyTier(value) || value == MoneyValue::Null || value == MoneyValue::Letter;
}

}  // namespace game

template <>
struct engine::EnumRange<game::MoneyValue> {
    static constexpr int min = 0;
    static constexpr int max = 999;
};
