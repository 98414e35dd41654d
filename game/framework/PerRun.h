#pragma once

#include "engine/core/Player.h"

namespace game {

// The game's process-wide state lives for one run of the game: one T per engine::Player, made on
// first use and gone with the player, so a new player starts the game afresh.
template <class T>
T& PerRun() {
    return engine::Player::Current().Module<T>();
}

}  // namespace game
