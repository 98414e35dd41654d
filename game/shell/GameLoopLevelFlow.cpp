/*
 * Maps the saved level number to a scene, loads it, and raises the level and stage events. Levels
 * count from 1 and wrap over the usable scenes, so the number can grow past the scene count.
 * LevelEnd, LevelFail and LevelRestart share gameActive: the first to run clears it, and the
 * others do nothing until a new loop sets it again. LevelEnd advances the saved level but loads
 * nothing itself; a later LoadLevel opens the new scene.
 */
#include "game/shell/GameLoop.h"

#include "engine/core/Log.h"
#include "engine/save/PrefsStore.h"
#include "engine/scene/Scene.h"
#include "game/framework/SaveKeys.h"
#include "game/services/QVRemoteConfig.h"
#include "game/shell/GameLoopRunState.h"
#include "game/shell/MetaHouseFlow.h"
#include "game/story/CardObject.h"

#include <algorithm>

// GameLoop's level flow: the saved level and stage, scene loads and the level events.

namespace game {
namespace {
using gameloop::Run;
}  // namespace

int GameLoop::Level() {
    return engine::PrefsStore::GetIntIn(SaveKeys::CurrentLevel, 1, 1);
}
void GameLoop::SetLevel(int level) {
    engine::PrefsStore::SetInt(SaveKeys::CurrentLevel, level);
}
int GameLoop::Stage() {
    return engine::PrefsStore::GetIntIn(SaveKeys::CurrentStage, 1, 1);
}
void GameLoop::SetStage(int stage) {
    engine::PrefsStore::SetInt(SaveKeys::CurrentStage, stage);
}

void GameLoop::LoadLevel() {
    const int index = GetSceneIndex(Level() - 1);
    // With no usable scene, SceneChanged is not raised for a load that won't come.
    if (index < 0) return;
    InvokeEvent(EventName::SceneChanged);
    engine::SceneManager::LoadScene(index);
}

void GameLoop::LoadCustomScene(std::string_view name) {
    InvokeEvent(EventName::SceneChanged);
    engine::SceneManager::LoadScene(name);
}

void GameLoop::LoadSpecificLevel(int level) {
    SetLevel(level);
    LoadLevel();
}

void GameLoop::NextLevel() {
    LoadSpecificLevel(engine::AddSaturated(Level(), 1));
}

void GameLoop::PreviousLevel() {
    LoadSpecificLevel(std::max(1, Level() - 1));
}

bool GameLoop::LoadMetaHouse() {
    if (MetaHouseFlow::IsInMetaHouse() || !MetaHouseFlow::WasInMetaHouse()) return false;
    MetaHouseFlow::EnterHouse();
    return true;
}

int GameLoop::GetSceneIndex(int i) {
    const std::vector<int>* scenes = UsableScenes();
    if (!scenes || scenes->empty()) {
        engine::Log::Error(
            "GameLoop has no usable scene for level index {}: the build needs a level scene and "
            "a GameLoop created before the first level load",
            i);
        return -1;
    }
    const int count = static_cast<int>(scenes->size());
    // Wraps in both directions. With 5 scenes, index 7 gives 2, and -1 gives (-1 + 5) % 5 = 4; a
    // single % would keep the minus sign.
    return (*scenes)[static_cast<std::size_t>(((i % count) + count) % count)];
}

int GameLoop::GetUsableSceneCount() {
    const std::vector<int>* scenes = UsableScenes();
    return scenes ? static_cast<int>(scenes->size()) : 0;
}

int GameLoop::GetBaseLevelForStory() {
    const int count = GetUsableSceneCount();
    // Guards the modulo below against a zero divisor.
    if (count == 0) return 0;
    return (((Level() - 1) % count) + count) % count;
}

void GameLoop::LevelBegin(const Payload&) {
    const int level = Level();
    if (Stage() > 1 && level > CurrentLevelCount && (level - 1) % CurrentLevelCount == 0) {
        // The stage must be back at 1 before the load, or LevelBegin in the next scene would take
        // this branch and load again.
        SetStage(1);
        LoadLevel();
        return;
    }
    SetStage(1);
    Run().coinsCollectedInLevel = 0;
    Run().isLastStagePlayed = false;
    InvokeEvent(EventName::LevelBegin, level);
}

void GameLoop::StageBegin(const Payload&) {
    // LevelEnd leaves this flag set. LevelBegin clears it and resets the stage, so a stage started
    // after a finished level opens a new level first.
    if (Run().isLastStagePlayed) LevelBegin();
    InvokeEvent(EventName::StageBegin, Stage());
}

void GameLoop::LevelEnd(const Payload& payload) {
    if (!Run().gameActive) return;
    // Cleared before the event, so a handler that calls LevelEnd returns at once and the level
    // advances only one step.
    Run().gameActive = false;
    // Raised before the level advances, so handlers still read the finished level from Level().
    InvokeEvent(EventName::LevelEnd, payload);
    SetLevel(engine::AddSaturated(Level(), 1));
    Run().isLastStagePlayed = true;
    CardObject::UnlockedWithRewardedList().clear();
}

void GameLoop::StageEnd(const Payload&) {
    InvokeEvent(EventName::StageSuccess, Stage());
    SetStage(engine::AddSaturated(Stage(), 1));
}

void GameLoop::LevelFail(const Payload&) {
    if (!Run().gameActive) return;
    Run().gameActive = false;
    InvokeEvent(EventName::LevelFail, Level());
}

void GameLoop::StageFail(const Payload&) {
    InvokeEvent(EventName::StageFail, Stage());
}

void GameLoop::LevelRestart(const Payload&) {
    if (!Run().gameActive) return;
    Run().gameActive = false;
    InvokeEvent(EventName::LevelRestart, Level());
    LoadLevel();
}

bool GameLoop::CheckCustomLevel() {
    // A disabled loop, or one in a scene without automatic levels, never redirects.
    if (dontLoadAutoLevel || !enabled()) return false;
    if (!MetaHouseFlow::IsInMetaHouse() && MetaHouseFlow::WasInMetaHouse()) {
        MetaHouseFlow::EnterHouse();
        return true;
    }
    if (!QVRemoteConfig::EnableBedroom() && Level() == 6) {
        SetLevel(7);
        LoadLevel();
        return true;
    }
    return false;
}

}  // namespace game
