/*
 * Gives HUD tests a fixture that plays a one-level game to its begin, and helpers that list or
 * count live children by name.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "tests/shell/ShellRun.h"

#include <vector>

namespace shell_tests {

// The live children named name of the HUD object named parent (icons in flight, labels).
inline std::vector<engine::GameObject*> LiveChildren(std::string_view parent,
                                                     std::string_view name) {
    std::vector<engine::GameObject*> live;
    // An object asked to be destroyed can still be listed among the children, so it is skipped.
    for (engine::Transform* child : Object(parent).transform().children())
        if (child->gameObject().name() == name && !child->gameObject().IsDestroyRequested())
            live.push_back(&child->gameObject());
    return live;
}

inline int CountLive(std::string_view parent, std::string_view name) {
    return static_cast<int>(LiveChildren(parent, name).size());
}

class HudRun : public GameRun {
protected:
    HudRun() : GameRun([] { return GameWithLevels(1); }) {}

    void Play() {
        Start();
        // A failed ASSERT leaves Play() alone; the calling test carries on.
        ASSERT_TRUE(PlayToLevelBegin(watch));
        Step(2);
    }

    LevelBeginWatch watch;
};

}  // namespace shell_tests
