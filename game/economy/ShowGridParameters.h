#pragma once

#include <string>

namespace game {

// The payload of ShowGrid: show or hide the board after a delay (the newest request wins).
struct ShowGridParameters {
    std::string reason;  // for reading logs only
    bool show = false;
    float delay = 0.0f;  // seconds of game clock
};

}  // namespace game
