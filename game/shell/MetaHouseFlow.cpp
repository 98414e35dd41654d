/*
 * Moves the player into and out of the meta house. Both ways report the move, save whether the
 * player is inside, and then load the scene. The saved flag outlasts the session and lets
 * LevelFlow::LoadMetaHouse return the player there, while IsInMetaHouse asks the active scene.
 */
#include "game/shell/MetaHouseFlow.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/save/PrefsStore.h"
#include "engine/scene/Scene.h"
#include "game/framework/PerRun.h"
#include "game/framework/SaveKeys.h"
#include "game/shell/LevelFlow.h"
#include "game/shell/MetaHouseAnalytics.h"

#include <cstdint>
#include <optional>

namespace game {
namespace {

// Empty until the first exit of the run, so no frame number can match by chance.
struct Leaving {
    std::optional<std::int64_t> frame;
};

}  // namespace

bool MetaHouseFlow::IsInMetaHouse() {
    return engine::SceneManager::ActiveScene().name() == SceneName;
}

bool MetaHouseFlow::WasInMetaHouse() {
    return engine::PrefsStore::GetInt(SaveKeys::WasInMetaHouse, 0) == 1;
}

void MetaHouseFlow::EnterHouse() {
    ReportMetaHouseMove(SaveKeys::EnterMetaHouse, "OnBoarding:1stMetaHouseEnter",
                        "InGame:MetaHouseEnter");
    engine::PrefsStore::SetInt(SaveKeys::WasInMetaHouse, 1);
    engine::SceneManager::LoadScene(SceneName);
}

void MetaHouseFlow::ExitHouse(std::string_view customLevel) {
    // Exits that fire in one frame (the walk-out, the exit bar, the energy panel) leave once.
    auto& leaving = PerRun<Leaving>().frame;
    const std::int64_t now = engine::Time::frameCount();
    // After an exit in frame 120, another call in 120 is dropped, while one in 121 goes through.
    if (leaving == now) {
        engine::Log::Info("The meta house is already being left this frame");
        return;
    }
    leaving = now;
    ReportMetaHouseMove(SaveKeys::ExitMetaHouse, "OnBoarding:1stMetaHouseExit",
                        "InGame:MetaHouseExit");
    engine::PrefsStore::SetInt(SaveKeys::WasInMetaHouse, 0);
    // No custom level means back to the saved one.
    if (customLevel.empty())
        LevelFlow::LoadLevel();
    else
        LevelFlow::LoadCustomScene(customLevel);
}

}  // namespace game
