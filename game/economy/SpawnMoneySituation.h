#pragma once

#include <cstdint>

namespace game {

// Where a new note goes.
enum class SpawnMoneySituation : std::int32_t {
    onEmptyGrid = 0,     // the cell the board picks
    onSpecificGrid = 1,  // the cell at the request's index
    OnCard = 2,          // the cell the board picks; the note jumps in from the request's position
};

}  // namespace game
