/*
 * Turns the game's progress calls into saved values, events and scene loads. Level and stage live
 * in PrefsStore, while the flags of the current play live in the shared RunState. LevelEnd,
 * LevelFail and LevelRestart pass only while gameActive is set and clear it, so the first of them
 * wins. LevelEnd saves the raised level but loads nothing; a later LoadLevel picks the scene from
 * it.
 */
#include "game/shell/LevelFlow.h"

#include "engine/core/Log.h"
#include "engine/save/PrefsStore.h"
#include "engine/scene/Scene.h"
#include "game/framework/Events.h"
#include "game/framework/SaveKeys.h"
#include "game/shell/GameLoopRunState.h"
#include "game/shell/MetaHouseFlow.h"
#include "game/story/CardObject.h"

#include <algorithm>

namespace game {
namespace {
using gameloop::Run;
}  // namespace

const std::vector<int>* LevelFlow::UsableScenes() {
    const auto& scenes = Run().usableScenes;
    return scenes ? &*scenes : nullptr;
}

int LevelFlow::Level() {
    return engine::PrefsStore::GetIntIn(SaveKeys::CurrentLevel, 1, 1, LevelCeiling);
}
void LevelFlow::SetLevel(int level) {
    engine::PrefsStore::SetInt(SaveKeys::CurrentLevel, level);
}
int LevelFlow::Stage() {
    return engine::PrefsStore::GetIntIn(SaveKeys::CurrentStage, 1, 1);
}
void LevelFlow::SetStage(int stage) {
    engine::PrefsStore::SetInt(SaveKeys::CurrentStage, stage);
}

void LevelFlow::LoadLevel() {
    // Levels count from 1, scene slots from 0. Without a usable scene this returns before
    // SceneChanged, so handlers don't hear of a change that won't come.
    const int index = GetSceneIndex(Level() - 1);
    if (index < 0) return;
    Events::InvokeEvent(EventName::SceneChanged);
    engine::SceneManager::LoadScene(index);
}

void LevelFlow::LoadCustomScene(std::string_view name) {
    Events::InvokeEvent(EventName::SceneChanged);
    engine::SceneManager::LoadScene(name);
}

void LevelFlow::LoadSpecificLevel(int level) {
    SetLevel(level);
    LoadLevel();
}

void LevelFlow::NextLevel() {
    LoadSpecificLevel(std::min(Level() + 1, LevelCeiling));
}

void LevelFlow::PreviousLevel() {
    LoadSpecificLevel(std::max(1, Level() - 1));
}

bool LevelFlow::LoadMetaHouse() {
    // Refuses when the house is already the active scene, which would otherwise be loaded again.
    if (MetaHouseFlow::IsInMetaHouse() || !MetaHouseFlow::WasInMetaHouse()) return false;
    MetaHouseFlow::EnterHouse();
    return true;
}

int LevelFlow::GetSceneIndex(int i) {
    const std::vector<int>* scenes = UsableScenes();
    if (!scenes || scenes->empty()) {
        engine::Log::Error(
            "GameLoop has no usable scene for level index {}: the build needs a level scene and "
            "a GameLoop created before the first level load",
            i);
        return -1;
    }
    const int count = static_cast<int>(scenes->size());
    // In C++ the remainder keeps the sign, hence the added count. With 5 scenes, 7 gives slot 2,
    // and -1 gives -1 + 5 = slot 4.
    return (*scenes)[static_cast<std::size_t>(((i % count) + count) % count)];
}

int LevelFlow::GetUsableSceneCount() {
    const std::vector<int>* scenes = UsableScenes();
    return scenes ? static_cast<int>(scenes->size()) : 0;
}

int LevelFlow::GetBaseLevelForStory() {
    const int count = GetUsableSceneCount();
    // Keeps the remainder below from dividing by zero.
    if (count == 0) return 0;
    return (((Level() - 1) % count) + count) % count;
}

void LevelFlow::LevelBegin(const Payload&) {
    const int level = Level();
    // Matches levels 13, 25, 37 and so on when a stage above 1 is still saved. Level 1 would pass
    // the remainder test too, so the second condition rules it out. Saving stage 1 before the
    // reload keeps the next LevelBegin from taking this branch again.
    if (Stage() > 1 && level > CurrentLevelCount && (level - 1) % CurrentLevelCount == 0) {
        SetStage(1);
        LoadLevel();
        return;
    }
    SetStage(1);
    Run().coinsCollectedInLevel = 0;
    Run().isLastStagePlayed = false;
    Events::InvokeEvent(EventName::LevelBegin, level);
}

void LevelFlow::StageBegin(const Payload&) {
    // After a LevelEnd the next stage opens a new level first. LevelBegin clears the flag on its
    // normal path, so the stages that follow don't begin the level again.
    if (Run().isLastStagePlayed) LevelBegin();
    Events::InvokeEvent(EventName::StageBegin, Stage());
}

void LevelFlow::LevelEnd(const Payload& payload) {
    if (!Run().gameActive) return;
    // Cleared before the event goes out, so a handler that calls LevelEnd, LevelFail or
    // LevelRestart in turn has no effect.
    Run().gameActive = false;
    // The level's rewards and the next level are saved in one write.
    engine::PrefsStore::Batch levelEnd;
    Events::InvokeEvent(EventName::LevelEnd, payload);
    SetLevel(std::min(Level() + 1, LevelCeiling));
    Run().isLastStagePlayed = true;
    CardObject::UnlockedWithRewardedList().clear();
}

void LevelFlow::StageEnd(const Payload&) {
    Events::InvokeEvent(EventName::StageSuccess, Stage());
    // Raised after the event, so handlers get the stage just finished. The saturating add guards
    // against overflow.
    SetStage(engine::AddSaturated(Stage(), 1));
}

// The saved level and stage stay as they are, so a following LoadLevel picks the same level.
void LevelFlow::LevelFail(const Payload&) {
    if (!Run().gameActive) return;
    Run().gameActive = false;
    Events::InvokeEvent(EventName::LevelFail, Level());
}

void LevelFlow::StageFail(const Payload&) {
    Events::InvokeEvent(EventName::StageFail, Stage());
}

void LevelFlow::LevelRestart(const Payload&) {
    if (!Run().gameActive) return;
    Run().gameActive = false;
    Events::InvokeEvent(EventName::LevelRestart, Level());
    LoadLevel();
}

}  // namespace game
