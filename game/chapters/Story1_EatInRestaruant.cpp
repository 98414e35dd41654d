/*
 * Plays the chapter's opening and closing scenes as timed routines that send events to the
 * character, the guard and the door. StoryBegin picks the full intro or just a short wait after
 * waking, and CardsCompleted starts the outro, which ends the story. Intro and outro share one
 * routine slot, so starting one stops the other. The story-ongoing flag is raised while a scene
 * plays and lowered when play is handed back.
 */
#include "game/chapters/Story1_EatInRestaruant.h"

#include "engine/core/GameObject.h"
#include "game/services/QVRemoteConfig.h"
#include "game/shell/StoryFlag.h"
#include "game/story/BodyTypeSelectionHandler.h"
#include "game/story/CharacterAnimationSituation.h"
#include "game/story/CharacterCardMechanics.h"
#include "game/story/CharacterMovementParameters.h"

namespace game {
namespace {

void Animate(CharacterAnimationSituation situation) {
    Events::InvokeEvent(EventName::CharacterAnimationStart, situation);
}

}  // namespace

void Story1_EatInRestaruant::StoryBegin() {
    StoryBase::StoryBegin();
    Animate(CharacterAnimationSituation::WakeUp);
    // The intro plays only with no progress and the entry scene not yet passed.
    if (ProgressCount() != 0 || IsCinematicEntryPassed())
        StartRoutine(ReleaseAfterWakeUp());
    else
        TryGetIntoRestourantMechanic();
}

void Story1_EatInRestaruant::TryGetIntoRestourantMechanic() {
    StoryFlag::SetIsStoryOngoing(true);
    RunInSlot(Intro());
}

void Story1_EatInRestaruant::CardsCompleted(const Payload& payload) {
    StoryBase::CardsCompleted(payload);
    // The payload must hold a float: the wait before the outro's first move.
    const float delay = payload.As<float>();
    // From here the street is over: no begging and no payment while the outro plays.
    StoryFlag::SetIsStoryOngoing(true);
    RunInSlot(OutroRoutine(delay));
}

void Story1_EatInRestaruant::RunInSlot(engine::Routine routine) {
    // Stopping the old routine first keeps two scenes from moving the character at once.
    StopRoutine(routineSlot);
    routineSlot = StartRoutine(std::move(routine));
}

void Story1_EatInRestaruant::WalkTo(const engine::Ref<engine::Transform>& target) {
    if (!target) return;
    InvokeEvent(EventName::CharacterMovement,
                CharacterMovementParameters{target->position(), nullptr, false});
}

void Story1_EatInRestaruant::FlipChapter1b() {
    // This toggles rather than sets, so the intro's two calls bring the object back to its
    // starting state, while the outro's single call leaves it switched.
    if (chapter1b) chapter1b->SetActive(!chapter1b->activeSelf());
}

engine::Routine Story1_EatInRestaruant::ReleaseAfterWakeUp() {
    // Runs outside the slot, so RunInSlot does not stop it.
    co_await engine::Wait{kWakeUpTime};
    StoryFlag::SetIsStoryOngoing(false);
}

engine::Routine Story1_EatInRestaruant::Intro() {
    co_await engine::Wait{kWakeUpTime};
    if (QVRemoteConfig::EnableGender() && !CharacterCardMechanics::IsBodyTypeSelected()) {
        co_await engine::Wait{1.0f};
        if (bodyTypeSelectionHandler) bodyTypeSelectionHandler->AskForBodyTypeSelection();
        while (!CharacterCardMechanics::IsBodyTypeSelected()) co_await engine::NextFrame();
    }
    InvokeEvent(EventName::SpawnMoneyEnabled, false);
    // From here to the end the waits add up to about 7.65, during which money stays off.
    co_await engine::Wait{11.0f / 15.0f};
    WalkTo(onRestaurantEntrance);
    co_await engine::Wait{1.0f};
    FlipChapter1b();
    co_await engine::Wait{0.333f};
    InvokeEvent(EventName::BodyGuardNoAnim);
    co_await engine::Wait{2.0f};
    co_await engine::Wait{11.0f / 15.0f};
    FlipChapter1b();
    WalkTo(onFirstPlace);
    co_await engine::Wait{2.5f};
    Animate(CharacterAnimationSituation::LookCamera);
    co_await engine::Wait{0.35f};
    StoryFlag::SetIsStoryOngoing(false);
    InvokeEvent(EventName::SpawnMoneyEnabled, true);
    // Set last, so an intro stopped midway does not count as passed.
    SetIsCinematicEntryPassed(true);
}

engine::Routine Story1_EatInRestaruant::OutroRoutine(float delay) {
    co_await engine::Wait{delay};
    // Raised again after the delay, since a ReleaseAfterWakeUp still running could have lowered it
    // meanwhile.
    StoryFlag::SetIsStoryOngoing(true);
    InvokeEvent(EventName::SpawnMoneyEnabled, false);
    Animate(CharacterAnimationSituation::LookLeft);
    co_await engine::Wait{1.1f};
    WalkTo(onRestaurantEntrance);
    co_await engine::Wait{1.0f};
    FlipChapter1b();
    co_await engine::Wait{1.0f};
    InvokeEvent(EventName::BodyGuardYesAnim);
    co_await engine::Wait{1.0f};
    Animate(CharacterAnimationSituation::SuccesJump);
    co_await engine::Wait{1.0f};
    Animate(CharacterAnimationSituation::HappyWalk);
    InvokeEvent(EventName::RestaurantDoorOpen);
    co_await engine::Wait{1.1f};
    WalkTo(inRestaurant);
    // The fade starts along with the walk inside, and the story ends 2.0 later.
    InvokeEvent(EventName::UIFade, kFadeTime);
    co_await engine::Wait{2.0f};
    StoryEnd(false);
}

}  // namespace game
