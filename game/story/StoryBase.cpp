/*
 * Runs a chapter from its start to the load of the next scene. Each StoryActivityBegin compares
 * the used required cards with the target; once it is reached, CardTasksCompleted goes out on the
 * bus and comes back to CardsCompleted, which ends the level. StoryEnd is a separate, later call
 * that chooses the next scene. The chapter statics share one per-run struct, so they don't belong
 * to a single chapter object.
 */
#include "game/story/StoryBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/save/PrefsStore.h"
#include "game/framework/PerRun.h"
#include "game/services/QVRemoteConfig.h"
#include "game/shell/LevelFlow.h"
#include "game/shell/MetaHouseFlow.h"
#include "game/story/CardSpawner.h"
#include "game/story/CharacterMovementParameters.h"

#include <memory>

namespace game {

namespace {

constexpr float kMoveTimeout = 10.0f;

struct StoryRun {
    float levelTime = 0.0f;
    bool isInSpace = false;
    bool isCinematicEntryPassed = false;
};

StoryRun& Run() {
    return PerRun<StoryRun>();
}

}  // namespace

float StoryBase::LevelTime() {
    return Run().levelTime;
}
bool StoryBase::IsInSpace() {
    return Run().isInSpace;
}
void StoryBase::SetIsInSpace(bool inSpace) {
    Run().isInSpace = inSpace;
}
bool StoryBase::IsCinematicEntryPassed() {
    return Run().isCinematicEntryPassed;
}
void StoryBase::SetIsCinematicEntryPassed(bool passed) {
    Run().isCinematicEntryPassed = passed;
}
int StoryBase::ProgressCount() {
    return CardSpawner::UsedRequiredCardCount();
}

void StoryBase::OnCreate() {
    // The resets come before InitializeStory, so an override that marks the chapter as in space
    // keeps its flag. isCinematicEntryPassed is left as it was.
    Run().levelTime = 0.0f;
    Run().isInSpace = false;
    InitializeStory();
}

void StoryBase::InitializeStory() {
    if (beginCamera) beginCamera->SetActive(true);
}

void StoryBase::OnEnable() {
    AddEvent<&StoryBase::CardsCompleted>(EventName::CardTasksCompleted);
    AddEvent<&StoryBase::CheckStoryEnd>(EventName::StoryActivityBegin);
}

void StoryBase::OnStart() {
    StoryBegin();
    StartRoutine(CompleteIfAlreadyPaid());
}

void StoryBase::StoryBegin() {
    SetCharacterPosition();
}

void StoryBase::SetCharacterPosition() {
    InvokeEvent(EventName::SetCharacterPositionAndRotation, beginPosition.Get());
}

void StoryBase::OnLateUpdate() {
    Run().levelTime += engine::Time::deltaTime();
}

// A chapter resumed with its target already paid (the game stopped between a card's done flag
// and its activity) completes once every start hook of the scene, the slots' restore among them,
// has run.
engine::Routine StoryBase::CompleteIfAlreadyPaid() {
    co_await engine::EndOfFrame();
    const int progress = ProgressCount();
    // The progress > 0 test stops a chapter with a target of 0 from completing by itself at the
    // start.
    if (!isCompleted && progress > 0 && progress >= requiredCardToEnd) CompleteCards(0.0f);
}

void StoryBase::CheckStoryEnd(const Payload& payload) {
    // With a target of 3, a fourth card passes this test too and raises CardTasksCompleted again;
    // the isCompleted check in CardsCompleted absorbs it.
    if (ProgressCount() >= requiredCardToEnd) CompleteCards(payload);
}

// The level end and the chapter's cards reset for a replay are one write.
void StoryBase::CompleteCards(const Payload& payload) {
    // Must stay in scope around the event, as LevelEnd is reached from inside it.
    engine::PrefsStore::Batch chapterEnd;
    InvokeEvent(EventName::CardTasksCompleted, payload);
}

float StoryBase::CardDelay(const Payload& payload) {
    if (payload.Is<float>()) return payload.As<float>();
    engine::Log::Warning("CardTasksCompleted carries no float delay: the outro starts at once");
    return 0.0f;
}

void StoryBase::CardsCompleted(const Payload& /*payload*/) {
    if (isCompleted) return;
    // Set before LevelEnd, so a completion raised during that call returns at the check above.
    isCompleted = true;
    LevelFlow::LevelEnd();
}

void StoryBase::StoryEnd(bool loadMetaHouse) {
    Run().isCinematicEntryPassed = false;
    if (beginCamera) beginCamera->SetActive(false);
    if (loadMetaHouse && QVRemoteConfig::EnableMetaHouse())
        MetaHouseFlow::EnterHouse();
    else
        LevelFlow::LoadLevel();
}

engine::Routine StoryBase::MovePlayerTo(glm::vec3 targetPos) {
    // Shared with the callback, which may still fire after the timeout has ended this routine and
    // its locals.
    auto arrived = std::make_shared<bool>(false);
    float timer = 0.0f;
    InvokeEvent(EventName::CharacterMovement,
                CharacterMovementParameters{targetPos, [arrived] { *arrived = true; }, false});
    // On timeout only the waiting ends; nothing here cancels the walk.
    while (!*arrived && timer < kMoveTimeout) {
        timer += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
}

}  // namespace game
