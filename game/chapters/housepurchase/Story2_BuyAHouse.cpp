/*
 * Plays the chapter's entry and its ending as two coroutines that hand the story flag back and
 * forth. StoryBegin chooses between the intro, on a first visit, and a direct placement at the
 * house front with the flag released. CardsCompleted starts the outro, which takes the flag again
 * and finishes with StoryEnd.
 */
#include "game/chapters/housepurchase/Story2_BuyAHouse.h"

#include "engine/core/Log.h"
#include "game/chapters/kit/ChapterSteps.h"
#include "game/shell/CustomCamera.h"

namespace game {

using engine::Wait;
using enum CharacterAnimationSituation;

void Story2_BuyAHouse::StoryBegin() {
    StoryBase::StoryBegin();
    if (steps::FirstVisit()) {
        StartRoutine(Intro());
        return;
    }
    steps::Place(onHouseFrontChapter2);
    steps::Story(false);
}

void Story2_BuyAHouse::CardsCompleted(const Payload& payload) {
    StoryBase::CardsCompleted(payload);
    StartRoutine(Outro(CardDelay(payload)));
}

engine::Routine Story2_BuyAHouse::Intro() {
    steps::Story(true);
    steps::Walk(onHouseFrontChapter2);
    co_await Wait{2.0f};
    steps::Animate(LookCamera);
    CustomCamera::SetCamera(engine::HumanBone::Chest, {0.0f, -1.0f, 0.0f}, 40.0f, 2.5f, 2.0f,
                            nullptr, glm::vec3(0.0f), true);
    steps::Balloon(TalkingOwner::Player, "I NEED A HOUSE!", "", 2.0f, 2.0f);
    // The line and the close-up play out while the player already begs.
    steps::Story(false);
    // Set last: an intro cut off before this point leaves FirstVisit true while no progress is
    // counted, so it plays again.
    SetIsCinematicEntryPassed(true);
}

engine::Routine Story2_BuyAHouse::Outro(float delay) {
    co_await Wait{delay};
    steps::Story(true);
    engine::Log::Info("Chapter2EndAnimationMechanic");
    steps::Face(FaceActivity::HappySoft);
    steps::Animate(SuccesJump);
    co_await Wait{1.5f};
    steps::Face(FaceActivity::SadSoft);
    steps::Walk(inHouseChapter2);
    steps::Fade(kFadeTime);
    // Half of the 3-second fade, so StoryEnd runs when the screen is black.
    co_await Wait{1.5f};
    StoryEnd(false);
}

}  // namespace game
