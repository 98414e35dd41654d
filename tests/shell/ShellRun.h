#pragma once

#include "content/BuildList.h"
#include "content/shell/Hud.h"
#include "content/shell/Localization.h"
#include "content/shell/ShellScenes.h"
#include "engine/core/GameObject.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/Scene.h"
#include "game/economy/BegController.h"
#include "game/framework/Events.h"
#include "game/shell/SceneCamera.h"
#include "tests/support/RunFixture.h"
#include "tests/support/RunHandlers.h"

#include <fmt/format.h>
#include <glm/vec2.hpp>

#include <stdexcept>
#include <string>
#include <vector>

namespace shell_tests {

// The game's scenes as the content builds them, with levelScenes level scenes ("Level01", ...)
// in place of the one placeholder, and the splash scene first unless left out.
inline std::vector<engine::SceneEntry> GameWithLevels(int levelScenes, bool withSplash = true) {
    content::RegisterLocalization();
    content::RegisterShellSprites();
    content::RegisterHudResources();
    std::vector<engine::SceneEntry> scenes;
    if (withSplash) scenes.push_back({"Scenes/Splash.scene", content::BuildSplashScene});
    for (int i = 1; i <= levelScenes; ++i)
        scenes.push_back({fmt::format("Scenes/Levels/Level{:02}.scene", i),
                          content::BuildLevelPlaceholderScene});
    scenes.push_back({"Scenes/MetaHouse.scene", content::BuildNotYetBuiltScene});
    for (std::string_view game : content::kEnergyGameScenes)
        scenes.push_back(
            {"Scenes/EnergyGames/" + std::string(game) + ".scene", content::BuildNotYetBuiltScene});
    return scenes;
}

// Every level begin, with the scene that was active when it was raised.
class LevelBeginWatch {
public:
    struct Begin {
        int level;
        std::string scene;
        friend bool operator==(const Begin&, const Begin&) = default;
    };

    LevelBeginWatch() {
        handlers_.Add(game::EventName::LevelBegin,
                      game::Handler::Of<&LevelBeginWatch::OnLevelBegin>(this));
    }
    LevelBeginWatch(const LevelBeginWatch&) = delete;
    LevelBeginWatch& operator=(const LevelBeginWatch&) = delete;

    const std::vector<Begin>& Begins() const { return begins_; }

private:
    void OnLevelBegin(int level) {
        begins_.push_back({level, engine::SceneManager::ActiveScene().name()});
    }

    std::vector<Begin> begins_;
    testing_support::RunHandlers handlers_;
};

inline std::string ActiveScene() {
    return engine::SceneManager::ActiveScene().name();
}

// Where the begging character stands on the scene camera's screen.
inline glm::vec2 BeggarOnScreen() {
    const auto& beggar = engine::FindObjectOfType<game::BegController>()->transform();
    const glm::vec3 at = game::SceneCamera::main()->WorldToScreenPoint(beggar.position());
    return {at.x, at.y};
}

// The first live object of that name; fails the test when there is none.
inline engine::GameObject& Object(std::string_view name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    if (!object) throw std::runtime_error("no object " + std::string(name));
    return *object;
}

// A run of the game as it ships, over one saved game.
class GameRun : public testing_support::RunFixture {
protected:
    GameRun() : RunFixture(content::BuildList) {}
    explicit GameRun(BuildList buildList) : RunFixture(std::move(buildList)) {}

    // Runs from the splash until a level begins.
    bool PlayToLevelBegin(LevelBeginWatch& watch, float timeout = 5.0f) {
        const std::size_t before = watch.Begins().size();
        return RunUntil([&] { return watch.Begins().size() > before; }, timeout);
    }
};

}  // namespace shell_tests
