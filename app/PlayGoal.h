#pragma once

#include "bot/ScriptedPlayer.h"

#include <optional>

namespace app {

// How far and how fast the play command plays, and how its player plays.
struct PlayGoal {
    std::optional<int> levels;     // stop at the begin of the level after this many level ends
    std::optional<float> seconds;  // or after this many seconds of game time
    float speed = 0.0f;            // times real time; 0 plays as fast as the machine allows
    bot::PlayStyle style;
    bool trace = false;    // the journal also follows every dollar onto and off the board
    bool scripted = true;  // false: a person plays (in the window), the scripted player watches

    // The level ends to play: 1 unless a time alone is asked for (then -1, no level goal); 0
    // stops at the first level begin.
    int Levels() const { return levels.value_or(seconds ? -1 : 1); }
};

}  // namespace app
