#pragma once

#include <glm/glm.hpp>

#include <functional>

namespace game {

// Moves the player: walks to target (calling onComplete on arrival) or, immediate, places it there.
struct CharacterMovementParameters {
    glm::vec3 target{0.0f};
    std::function<void()> onComplete;
    bool immediate = false;
};

}  // namespace game
