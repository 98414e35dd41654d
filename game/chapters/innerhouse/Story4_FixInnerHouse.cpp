/*
 * Runs the room scene as coroutines that move the player and the landlady together. StoryBegin
 * looks up the player, then either plays the intro or puts both characters straight into their
 * waiting places. Either way the chapter goes on with the idle camera shown and the story flag
 * released. CardsCompleted starts the outro, which takes the flag again, plays the closing
 * dialogue and dance, and calls StoryEnd.
 */
#include "game/chapters/innerhouse/Story4_FixInnerHouse.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/chapters/kit/CameraSet.h"
#include "game/chapters/kit/ChapterSteps.h"
#include "game/services/QVRemoteConfig.h"
#include "game/story/LandladyHelper.h"
#include "game/story/NavMeshUtility.h"

namespace game {

using engine::Wait;
using enum CharacterAnimationSituation;

namespace {

// Added to a character's position to get the point the other one turns to, one unit towards
// negative z: a character at (2, 0, 5) is faced through (2, 0, 4).
constexpr glm::vec3 kFacingOffset{0.0f, 0.0f, -1.0f};

}  // namespace

void Story4_FixInnerHouse::SetCamera(Cameras camera) const {
    // The set is built from the current references on each call; a shot other than Intro or Idle
    // turns both cameras off.
    CameraSet{{Cameras::Intro, _cameraIntro}, {Cameras::Idle, _cameraIdle}}.SetCamera(camera);
}

void Story4_FixInnerHouse::StoryBegin() {
    StoryBase::StoryBegin();
    // Looked up before the branch, because the intro, the resumed scene and the outro's close-up
    // use it.
    _player = steps::Player();
    if (steps::FirstVisit()) {
        StartRoutine(Intro());
        return;
    }
    steps::Show(_cameraIntro, false);
    steps::Show(_cameraIdle, true);
    steps::Place(_pointBeg);
    steps::Animate(LookCamera);
    if (_player)
        steps::StandAt(_landlady, _pointLandladyStand, _player->position() + kFacingOffset, 0.1f);
    steps::Story(false);
}

engine::Routine Story4_FixInnerHouse::WalkPlayer(glm::vec3 target) {
    co_await MovePlayerTo(target);
}

engine::Routine Story4_FixInnerHouse::GoToLandladyAndLookEachOther() {
    if (_pointInHouse) co_await MovePlayerTo(_pointInHouse->position());
    // The positions are read only after the walk has ended, so each turns to where the other
    // stands now. The turns are not awaited: the routine ends while they still run.
    if (_player) steps::LookAt(_landlady, _player->position() + kFacingOffset, 1.0f);
    if (_landlady) steps::LookAt(_player, _landlady->position() + kFacingOffset, 1.0f);
    steps::Face(FaceActivity::HappyHard);
}

engine::Routine Story4_FixInnerHouse::Intro() {
    steps::Story(true);
    steps::Show(_cameraIntro, true);
    steps::Show(_cameraIdle, false);
    // Replaced by the walk below; it only waits out its time limit.
    if (_pointInHouse) StartRoutine(WalkPlayer(_pointInHouse->position()));
    steps::SendWalking(_navMeshUtilityLandlady, _pointLandladyStand);
    steps::Face(FaceActivity::HappyHard);
    co_await Wait{0.25f};

    InvokeEvent(EventName::OpenDoorHouse);
    co_await Wait{2.0f};
    co_await GoToLandladyAndLookEachOther();

    steps::Face(FaceActivity::SadHard);
    steps::Balloon(TalkingOwner::Player, "I DESERVE BETTER THAN THIS!", "playerInnerHouse1", 2.0f,
                   0.5f);
    co_await Wait{2.0f};
    steps::Balloon(TalkingOwner::LandladyGirl, "ME TOO!", "landLadyInnerHouse1", 2.0f, 0.0f);
    co_await Wait{1.5f};
    steps::Balloon(TalkingOwner::Player, "CONSIDER IT DONE!", "playerInnerHouse2", 2.0f, 0.5f);
    co_await Wait{1.0f};

    steps::Show(_cameraIntro, false);
    steps::Show(_cameraIdle, true);
    // The new angle is relative to the current one. The waits above add up to 2.0 + 1.5 + 1.0 =
    // 4.5 s, so the one-second turn towards the player is over when the angles are read.
    if (_landlady)
        engine::Tweens::Rotate(*_landlady, _landlady->eulerAngles() + glm::vec3(0.0f, -45.0f, 0.0f),
                               1.0f);
    if (_pointBeg) co_await MovePlayerTo(_pointBeg->position());
    steps::Animate(LookCamera);
    steps::Story(false);
    SetIsCinematicEntryPassed(true);
}

void Story4_FixInnerHouse::CardsCompleted(const Payload& payload) {
    StoryBase::CardsCompleted(payload);
    StartRoutine(Outro(CardDelay(payload)));
}

engine::Routine Story4_FixInnerHouse::Outro(float delay) {
    co_await Wait{delay};
    steps::Story(true);
    steps::Animate(SuccesJump);
    if (_landladyHelper) _landladyHelper->LandladyCheer(LandladyCheerType::Yess);
    co_await Wait{1.5f};

    steps::SendWalking(_navMeshUtilityLandlady, _pointDanceLandlady);
    steps::CloseUp(_player, {-1.0f, 0.75f, 0.0f}, 40.0f, 1.0f, 4.0f);
    // Awaited, so the dialogue starts on arrival, while the landlady's own walk is not waited for.
    if (_pointDancePlayer) co_await MovePlayerTo(_pointDancePlayer->position());

    // Read now, so a remote value fetched during the chapter counts.
    if (QVRemoteConfig::EnableBedroom())
        steps::Balloon(TalkingOwner::LandladyGirl, "SHALL WE MOVE TO THE BEDROOM?",
                       "fixBedroomLandladyIntro", 2.0f, 0.0f);
    else
        steps::Balloon(TalkingOwner::LandladyGirl, "CAN YOU PICK ME UP TOMORROW??",
                       "landLadyInnerHouse2", 2.0f, 0.0f);
    co_await Wait{2.0f};

    steps::Face(FaceActivity::HappySoft);
    steps::Balloon(TalkingOwner::Player, "SURE!", "playerInnerHouse3", 2.0f, 0.0f);
    if (_landladyHelper) _landladyHelper->Dance();
    steps::Animate(Dance);
    co_await Wait{2.0f};

    steps::Fade(kFadeTime);
    // Half of the 2.4-second fade, so the level ends on a black screen.
    co_await Wait{1.2f};
    StoryEnd(false);
}

}  // namespace game
