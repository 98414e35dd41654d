#pragma once

#include <cstdint>

namespace game {

// Why a new note appeared.
enum class SpawnedMoneyType : std::int32_t {
    Unidentified = 0,
    Merged = 1,
    PeopleThrowedMoneyToBoard = 2,
    Exchange = 3,  // change paid back by a card
    RichPeopleThrowedMoneyToBoard = 4,
};

}  // namespace game
