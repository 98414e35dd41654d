#pragma once

#include <glm/glm.hpp>

namespace game {

// Change a story card pays back to the board as notes.
struct GiveMoneyChangeParameters {
    int amount = 0;
    glm::vec3 position{0.0f};  // where the notes jump from
    int depth = 0;             // splits still allowed
};

}  // namespace game
