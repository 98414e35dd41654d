/*
 * Runs the chapter as two timed routines, an intro and an outro, with begging and payment held off
 * by steps::Story(true) while they play. StoryBegin starts the intro on a first visit and
 * otherwise only waits out the waking animation. CardsCompleted starts the outro, which ends the
 * level through StoryEnd. The bouncer and the door are driven by events alone, so their scripts
 * must be enabled when these are raised.
 */
#include "game/chapters/entrance/Story1_EatInRestaruant.h"

#include "game/chapters/kit/ChapterSteps.h"
#include "game/services/QVRemoteConfig.h"
#include "game/story/BodyTypeSelectionHandler.h"
#include "game/story/CharacterCardMechanics.h"

namespace game {

using engine::Wait;
using enum CharacterAnimationSituation;

void Story1_EatInRestaruant::StoryBegin() {
    StoryBase::StoryBegin();
    steps::Animate(WakeUp);
    if (steps::FirstVisit())
        TryGetIntoRestourantMechanic();
    else
        StartRoutine(ReleaseAfterWakeUp());
}

void Story1_EatInRestaruant::TryGetIntoRestourantMechanic() {
    steps::Story(true);
    routineSlot.Run(*this, Intro());
}

void Story1_EatInRestaruant::CardsCompleted(const Payload& payload) {
    StoryBase::CardsCompleted(payload);
    // From here the street is over: no begging and no payment while the outro plays.
    steps::Story(true);
    // The shared slot drops an intro still under way, whose last steps would otherwise release the
    // story in the middle of the outro.
    routineSlot.Run(*this, OutroRoutine(CardDelay(payload)));
}

engine::Routine Story1_EatInRestaruant::ReleaseAfterWakeUp() {
    co_await Wait{kWakeUpTime};
    steps::Story(false);
}

// Without the body type question it lasts about 10.25 s, with the refusal at about 4.67 s.
engine::Routine Story1_EatInRestaruant::Intro() {
    co_await Wait{kWakeUpTime};
    if (QVRemoteConfig::EnableGender() && !CharacterCardMechanics::IsBodyTypeSelected()) {
        co_await Wait{1.0f};
        if (bodyTypeSelectionHandler) bodyTypeSelectionHandler->AskForBodyTypeSelection();
        while (!CharacterCardMechanics::IsBodyTypeSelected()) co_await engine::NextFrame();
    }
    InvokeEvent(EventName::SpawnMoneyEnabled, false);
    co_await Wait{11.0f / 15.0f};
    steps::Walk(onRestaurantEntrance);
    co_await Wait{1.0f};
    steps::Flip(chapter1b);
    co_await Wait{0.333f};
    InvokeEvent(EventName::BodyGuardNoAnim);
    co_await Wait{2.0f};
    co_await Wait{11.0f / 15.0f};
    steps::Flip(chapter1b);
    steps::Walk(onFirstPlace);
    co_await Wait{2.5f};
    steps::Animate(LookCamera);
    co_await Wait{0.35f};
    steps::Story(false);
    InvokeEvent(EventName::SpawnMoneyEnabled, true);
    SetIsCinematicEntryPassed(true);
}

engine::Routine Story1_EatInRestaruant::OutroRoutine(float delay) {
    co_await Wait{delay};
    // Taken again because ReleaseAfterWakeUp runs outside the slot and may have released the story
    // during the delay.
    steps::Story(true);
    InvokeEvent(EventName::SpawnMoneyEnabled, false);
    steps::Animate(LookLeft);
    co_await Wait{1.1f};
    steps::Walk(onRestaurantEntrance);
    co_await Wait{1.0f};
    steps::Flip(chapter1b);
    co_await Wait{1.0f};
    InvokeEvent(EventName::BodyGuardYesAnim);
    co_await Wait{1.0f};
    steps::Animate(SuccesJump);
    co_await Wait{1.0f};
    steps::Animate(HappyWalk);
    // Reached 5.1 s after the delay, 1.1 s before the walk inside, so the door has time to swing
    // open.
    InvokeEvent(EventName::RestaurantDoorOpen);
    co_await Wait{1.1f};
    steps::Walk(inRestaurant);
    steps::Fade(kFadeTime);
    co_await Wait{2.0f};
    StoryEnd(false);
}

}  // namespace game
