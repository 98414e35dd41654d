#pragma once

#include "game/economy/Money.h"

#include <glm/vec3.hpp>

namespace game {

// The payload of MoneyThrowedToBoard: a note that now counts as thrown onto the board.
struct MoneyThrowedToBoardParameters {
    Money money;
    glm::vec3 position{0.0f};
};

}  // namespace game
