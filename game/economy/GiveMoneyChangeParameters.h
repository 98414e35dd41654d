#pragma once

#include <glm/vec3.hpp>

#include <cstdint>

namespace game {

// The payload of GiveMoneyChange: change a card pays back to the board as notes.
struct GiveMoneyChangeParameters {
    std::int64_t amount = 0;
    glm::vec3 position{0.0f};  // where the change jumps from
    int depth = 0;             // splits still allowed
};

}  // namespace game
