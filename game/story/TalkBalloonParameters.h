#pragma once

#include "game/story/TalkingOwner.h"

#include <string>

namespace game {

// The payload of a balloon's show and hide requests. An empty key shows the message unchanged.
struct TalkBalloonParameters {
    TalkingOwner owner = TalkingOwner::None;
    std::string key;
    std::string message;
    float delay = 0.0f;     // scaled seconds before the balloon reacts
    float duration = 0.0f;  // seconds the balloon stays shown; 0 in hide requests
};

}  // namespace game
