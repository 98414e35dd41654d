#pragma once

#include "game/economy/MoneyValue.h"
#include "game/economy/SpawnMoneySituation.h"
#include "game/economy/SpawnedMoneyType.h"

#include <glm/vec3.hpp>

namespace game {

// The payload of SpawnMoneyOnGrid: puts one note on the board.
struct SpawnMoneyOnGridParameters {
    SpawnMoneySituation situation = SpawnMoneySituation::onEmptyGrid;
    MoneyValue value = MoneyValue::Level1;
    glm::vec3 fromPosition{0.0f};  // where an OnCard note jumps from
    int gridIndex = 0;             // the cell of an onSpecificGrid note
    SpawnedMoneyType type = SpawnedMoneyType::Unidentified;
};

}  // namespace game
