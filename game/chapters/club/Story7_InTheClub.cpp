/*
 * Plays the club chapter as routines of timed steps. Each of the three seduce events starts
 * TrySeduce with its own Attempt record: the player walks up to the girl, makes the move, and
 * isCompleted then decides between a refusal and the finale. CardsCompleted is the other way in,
 * for a completion that finds no attempt playing. Both ways meet in FinishGame, which hands the
 * Finale routine to the shared attempts object, and Finale closes with StoryEnd.
 */
#include "game/chapters/club/Story7_InTheClub.h"

#include "engine/core/GameObject.h"
#include "engine/save/PrefsStore.h"
#include "engine/tween/Tweens.h"
#include "game/chapters/clubgirl/GirlCommands.h"
#include "game/chapters/kit/ChapterSteps.h"
#include "game/framework/Events.h"
#include "game/framework/SaveKeys.h"
#include "game/story/CardObject.h"

namespace game {
namespace {

using engine::Wait;
using enum CharacterAnimationSituation;

}  // namespace

// With no prop, TrySeduce sends no prop event for the dance, neither at the start nor after a
// refusal.
const Story7_InTheClub::Attempt Story7_InTheClub::kDance{"TrySeduceGirlWithDance", std::nullopt,
                                                         Dance, 0.0f};
const Story7_InTheClub::Attempt Story7_InTheClub::kFlowers{
    "TrySeduceGirlWithFlowers", EventName::FlowersSetActive, GiveFlowers, 0.0f};
// The ring gets one more second before the answer: its check comes 3.6 seconds after the start
// (1.0 + 0.1 + 1.5 + 1.0), against 2.6 for the dance and the flowers.
const Story7_InTheClub::Attempt Story7_InTheClub::kRing{"TrySeduceGirlWithRing",
                                                        EventName::RingSetActive, Propose, 1.0f};

bool Story7_InTheClub::IsStoryComplete() {
    // A save without this key reads as 0, so the chapter counts as not completed.
    return engine::PrefsStore::GetInt(SaveKeys::IsStoryCompletedInTheClub, 0) == 1;
}

void Story7_InTheClub::SetIsStoryComplete(bool value) {
    engine::PrefsStore::SetInt(SaveKeys::IsStoryCompletedInTheClub, value ? 1 : 0);
}

void Story7_InTheClub::OnEnable() {
    StoryBase::OnEnable();
    AddEvent<&Story7_InTheClub::TrySeduceGirlWithDance>(EventName::SeduceDanceMechanic);
    AddEvent<&Story7_InTheClub::TrySeduceGirlWithFlowers>(EventName::SeduceFlowersMechanic);
    AddEvent<&Story7_InTheClub::TrySeduceGirlWithRing>(EventName::SeduceRingMechanic);
}

void Story7_InTheClub::InitializeStory() {
    StoryBase::InitializeStory();
    if (girl) girl->gameObject().SetActive(true);
    if (beginCamera) {
        engine::Transform& camera = beginCamera->transform();
        // The placed height is the target of the move, so it has to be read before the camera is
        // lifted. A camera placed at height 1.2 jumps to 3.5 and sinks back to 1.2 in 1.5 seconds;
        // its x and z stay as they are.
        const float placed = camera.position().y;
        glm::vec3 start = camera.position();
        start.y = kCameraStartHeight;
        camera.SetPosition(start);
        engine::Tweens::MoveY(camera, placed, kCameraMoveTime);
    }
    // When the chapter is already complete here, the ring attempt plays without a card; its check
    // finds isCompleted set and goes on to the finale.
    if (isCompleted) TrySeduceGirlWithRing();
}

void Story7_InTheClub::StoryBegin() {
    StoryBase::StoryBegin();
    StartRoutine(ReleaseAfterCameraMove());
}

engine::Routine Story7_InTheClub::ReleaseAfterCameraMove() {
    // This second is counted from StoryBegin, while the camera move starts in InitializeStory.
    // Nothing ties the two together, so a change to kCameraMoveTime means looking at this wait
    // too.
    co_await Wait{1.0f};
    steps::Story(false);
}

void Story7_InTheClub::CardsCompleted(const Payload& payload) {
    // Taken before the base call, since isCompleted may change in there. Only a first completion
    // starts the finale routine below; a repeated one saves the mark and resets the card.
    const bool first = !isCompleted;
    StoryBase::CardsCompleted(payload);
    // Saved with the level end, before the finale: a kill during it loses neither the mark nor
    // the accessory card, which is free again for the next cycle of the levels.
    SetIsStoryComplete(true);
    if (accessoryCard) accessoryCard->Reset();
    if (first) StartRoutine(FinaleAfterLastCard(CardDelay(payload)));
}

// A seduce card's attempt is playing and runs the finale at its check; any other card that
// completes the chapter gets it here.
engine::Routine Story7_InTheClub::FinaleAfterLastCard(float delay) {
    co_await Wait{delay};
    co_await Wait{1.0f};
    // Asked after both waits and not at the start, so that an attempt begun in the meantime counts
    // as well.
    if (attempts.Running()) co_return;
    FinishGame();
}

void Story7_InTheClub::TrySeduceGirlWithDance() {
    StartRoutine(TrySeduce(kDance));
}
void Story7_InTheClub::TrySeduceGirlWithFlowers() {
    StartRoutine(TrySeduce(kFlowers));
}
void Story7_InTheClub::TrySeduceGirlWithRing() {
    StartRoutine(TrySeduce(kRing));
}

void Story7_InTheClub::FinishGame() {
    attempts.Finale(*this, Finale());
}

// The record is taken by value, so the routine keeps its own copy through all its waits.
engine::Routine Story7_InTheClub::TrySeduce(Attempt attempt) {
    // Begin and End are paired by name on the refused path. The completed path leaves through
    // FinishGame and does not call End.
    attempts.Begin(attempt.name);
    if (attempt.prop) InvokeEvent(*attempt.prop, true);
    co_await Wait{1.0f};
    steps::CloseUp(girl, {1.0f, 0.0f, 0.0f}, 45.0f, 6.0f, 0.5f);
    co_await Wait{0.1f};
    steps::Walk(onGirlStandPos);
    co_await Wait{1.5f};
    steps::Animate(LookLeft);
    steps::Animate(attempt.move);
    // A zero skips the wait altogether, so the check follows the move in the same step.
    if (attempt.beforeCheck > 0.0f) co_await Wait{attempt.beforeCheck};
    // The outcome is decided here and nowhere else in the attempt. A completion that arrives
    // during the first 2.6 seconds of a dance attempt therefore still wins that attempt.
    if (isCompleted) {
        FinishGame();
        co_return;
    }
    Girl(GirlAnimations::No);
    co_await Wait{2.5f};
    co_await Wait{0.5f};
    steps::Animate(SadIdle);
    co_await Wait{1.1f};
    if (attempt.prop) InvokeEvent(*attempt.prop, false);
    steps::Walk(characterStandPosChapter6);
    co_await Wait{0.5f};
    steps::Animate(LookCamera);
    attempts.End(attempt.name);
}

engine::Routine Story7_InTheClub::Finale() {
    steps::Story(true);
    Girl(GirlAnimations::Happy);
    co_await Wait{1.0f};
    steps::CloseUp(girl, {0.0f, 0.75f, 0.0f}, 35.0f, 2.5f, 0.5f);
    co_await Wait{1.0f};
    // Both props are put away without asking which one was shown: the finale does not know which
    // attempt, if any, led to it.
    InvokeEvent(EventName::FlowersSetActive, false);
    InvokeEvent(EventName::RingSetActive, false);
    steps::Animate(SuccesJump);
    steps::Shot(glm::vec3(0.0f), 45.0f, 1.5f, 0.0f);
    co_await Wait{0.5f};
    steps::Flip(chapter7b);
    co_await Wait{0.5f};
    // Moving and animating are separate commands: this one sends the girl to her spot, and the
    // Walk below only sets her animation.
    Events::InvokeEvent(EventName::GirlMovementMechanic, GirlMovementSituations::OnClubEntrence);
    Girl(GirlAnimations::Walk);
    steps::Animate(LetsWalkImmadiateHappy);
    // The callback captures nothing, so it does not depend on this routine still being alive when
    // it runs.
    steps::Walk(dancePosition, [] {
        Girl(GirlAnimations::Idle);
        steps::Animate(Dance);
        steps::Animate(LookLeft);
        steps::Face(FaceActivity::HappyHard);
    });
    // The walk is not awaited. The fade is asked for 1.5 seconds after it starts and StoryEnd
    // comes at 3.0 seconds, wherever the player has got to by then.
    co_await Wait{1.5f};
    steps::Fade(3.0f);
    co_await Wait{1.5f};
    StoryEnd(false);
}

}  // namespace game
