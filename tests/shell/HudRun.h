#pragma once

#include "content/shell/Hud.h"
#include "content/shell/ShellScenes.h"
#include "engine/core/GameObject.h"
#include "tests/shell/ShellRun.h"

#include <vector>

namespace shell_tests {

// The shell's game with one level scene that carries the HUD as the chapter scenes build it.
inline std::vector<engine::SceneEntry> GameWithHud() {
    std::vector<engine::SceneEntry> scenes = GameWithLevels(1);
    content::RegisterHudResources();
    scenes[1].build = [] {
        content::BuildLevelPlaceholderScene();
        content::AddHud();
        content::AddBegCameras();
    };
    return scenes;
}

// Live objects under the HUD object of that name whose name is name.
inline int CountLive(std::string_view parent, std::string_view name) {
    int count = 0;
    for (engine::Transform* child : Object(parent).transform().children())
        if (child->gameObject().name() == name && !child->gameObject().IsDestroyRequested())
            ++count;
    return count;
}

class HudRun : public GameRun {
protected:
    HudRun() : GameRun(GameWithHud) {}

    void Play() {
        Start();
        ASSERT_TRUE(PlayToLevelBegin(watch));
        Step(2);
    }

    LevelBeginWatch watch;
};

}  // namespace shell_tests
