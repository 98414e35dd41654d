#pragma once

#include "app/PlayGoal.h"

namespace engine {
class Player;
}

namespace app {

// Plays from the first scene with the scripted player until the goal is reached, printing the
// journal and, at the end, the saved state. Returns the process's exit code: 0 when the goal
// was reached or the game can go no further (a level whose chapter is not built yet, the meta
// house), 1 when the levels asked for did not come within the time allowed.
int Play(engine::Player& player, const PlayGoal& goal);

}  // namespace app
