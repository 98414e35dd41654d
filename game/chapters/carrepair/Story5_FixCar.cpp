/*
 * Plays the entrance and the closing ride of the car chapter and keeps two completion marks, one
 * saved in the prefs and one held for the current run. Beginning the story picks the intro or, on
 * later visits, places the player directly. Completing the cards writes the saved mark and starts
 * the outro, which steers the car through events and sets the run mark just before the level ends.
 */
#include "game/chapters/carrepair/Story5_FixCar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/rendering/RenderSettings.h"
#include "engine/save/PrefsStore.h"
#include "game/chapters/clubgirl/GirlCommands.h"
#include "game/chapters/kit/ChapterSteps.h"
#include "game/framework/Events.h"
#include "game/framework/PerRun.h"
#include "game/framework/SaveKeys.h"

namespace game {
namespace {

using engine::Wait;
using enum CharacterAnimationSituation;

// Starts out false and is not written to the prefs, unlike the saved mark.
struct FixCarRun {
    bool isStoryCompleted = false;
};

// The night the car drives into (156, 115, 180).
constexpr glm::vec4 kNightFog{0.6117647f, 0.4509804f, 0.7058824f, 1.0f};

}  // namespace

bool Story5_FixCar::IsStoryCompletedFirstTime() {
    // A missing key reads as 0, so a chapter not yet finished gives false.
    return engine::PrefsStore::GetInt(SaveKeys::IsStoryCompletedFixCar, 0) == 1;
}

void Story5_FixCar::SetIsStoryCompletedFirstTime(bool value) {
    engine::PrefsStore::SetInt(SaveKeys::IsStoryCompletedFixCar, value ? 1 : 0);
}

bool Story5_FixCar::IsStoryCompleted() {
    return PerRun<FixCarRun>().isStoryCompleted;
}

void Story5_FixCar::SetIsStoryCompleted(bool value) {
    PerRun<FixCarRun>().isStoryCompleted = value;
}

void Story5_FixCar::OnStart() {
    StoryBase::OnStart();
    Girl(GirlAnimations::Stand);
}

void Story5_FixCar::StoryBegin() {
    StoryBase::StoryBegin();
    if (steps::FirstVisit()) {
        StartRoutine(Intro());
        return;
    }
    steps::Place(chapter5StandPos);
    steps::Story(false);
    SayNeedACar(0.5f);
}

void Story5_FixCar::SayNeedACar(float delay) {
    steps::Balloon(TalkingOwner::Player, "I NEED A WORKING CAR TO PICK HER UP!", "playerCar1", 3.0f,
                   delay);
}

void Story5_FixCar::CardsCompleted(const Payload& payload) {
    StoryBase::CardsCompleted(payload);
    // Saved with the level end, before the outro: a kill during the ride keeps the mark.
    SetIsStoryCompletedFirstTime(true);
    StartRoutine(Outro(CardDelay(payload)));
}

engine::Routine Story5_FixCar::Intro() {
    steps::Story(true);
    // The walk is not awaited; the look to the right is handed over as its callback. Timing rests
    // on the waits: the walk back starts at 0.15 + 3.85 = 4 s and story mode ends at 6 s.
    steps::Walk(goIntoCarPosition, [] { steps::Animate(LookRight); });
    steps::Face(FaceActivity::SadSoft);
    SayNeedACar(1.5f);
    co_await Wait{0.15f};
    steps::Shot({-15.0f, 6.0f, 0.0f}, 40.0f, 5.0f, 0.0f, true);
    co_await Wait{3.85f};
    steps::Walk(chapter5StandPos);
    co_await Wait{2.0f};
    steps::Story(false);
    SetIsCinematicEntryPassed(true);
}

engine::Routine Story5_FixCar::Outro(float delay) {
    co_await Wait{delay};
    steps::Story(true);
    co_await Wait{0.6f};
    steps::Face(FaceActivity::HappySoft);
    steps::Walk(goIntoCarPosition);
    co_await Wait{0.55f};
    InvokeEvent(EventName::OpenCarDriver);
    engine::Ref<engine::Transform> car;
    // A missing car is logged and its parenting skipped below, while the animation, fade and level
    // end still run, so the player is not left stuck.
    if (engine::GameObject* found = engine::GameObject::Find(kCarName))
        car = &found->transform();
    else
        engine::Log::Error("{}: the scene has no car named '{}', the player rides without it",
                           gameObject().name(), kCarName);
    co_await Wait{0.8f};
    steps::Animate(GetIntoCarAnimation);
    co_await Wait{1.05f};
    InvokeEvent(EventName::SetCarAnimatorTrigger, std::string("CarOpenDoor"));
    co_await Wait{0.75f};
    // Comes 1.05 + 0.75 = 1.8 s after the get-in animation starts; move these waits together with
    // that animation.
    if (car) InvokeEvent(EventName::CharacterParentSet, car.Get());
    co_await Wait{4.5f};
    steps::Fade(kFadeTime);
    co_await Wait{1.0f};
    // Changed one second after the fade starts, so the new fog colour does not appear abruptly in
    // the clear picture.
    engine::RenderSettings::SetFogColor(kNightFog);
    // Must precede StoryEnd, so the mark is already there for whatever the next level reads.
    SetIsStoryCompleted(true);
    StoryEnd(false);
}

}  // namespace game
