#pragma once

#include "engine/core/Ref.h"
#include "game/framework/PerRun.h"

#include <optional>
#include <vector>

namespace engine {
class Camera;
}

namespace game {
class GameLoop;

namespace gameloop {

// What GameLoop keeps for one run of the game; shared by the files GameLoop's bodies live in.
struct RunState {
    std::optional<std::vector<int>> usableScenes;
    bool gameActive = false;
    bool isLastStagePlayed = false;
    bool isExtrasLoaded = false;
    bool lowEndDevice = false;
    engine::Ref<engine::Camera> mainCamera;
    int clickCount = 0;
    int coinsCollectedInLevel = 0;
    bool rewind = false;
};

inline RunState& Run() {
    return PerRun<RunState>();
}

}  // namespace gameloop
}  // namespace game
