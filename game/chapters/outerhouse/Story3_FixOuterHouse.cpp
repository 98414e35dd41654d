/*
 * Plays a chapter's two conversations with the landlady as timed routines. StoryBegin stores the
 * player's transform, which FaceEachOther needs, then either starts Intro or puts both characters
 * straight at their idle places. CardsCompleted holds the story and starts Outro, which ends the
 * level. Walks are awaited, while turns, balloons and faces run on beneath fixed waits, so
 * changing a wait shifts what overlaps.
 */
#include "game/chapters/outerhouse/Story3_FixOuterHouse.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/chapters/kit/CameraSet.h"
#include "game/chapters/kit/ChapterSteps.h"
#include "game/story/LandladyHelper.h"
#include "game/story/NavMeshUtility.h"

namespace game {

using engine::Wait;
using enum CharacterAnimationSituation;

namespace {

// Both offsets are added in world axes and move the point looked at, not the character. With the
// landlady at z = 4, the player looks at z = 1.5.
constexpr glm::vec3 kFacingOffset{0.0f, 0.0f, -1.0f};
constexpr glm::vec3 kLandladyOffset{0.0f, 0.0f, -2.5f};

}  // namespace

void Story3_FixOuterHouse::SetCamera(Cameras camera) const {
    CameraSet{{Cameras::Door, _cameraDoor}, {Cameras::Idle, _cameraIdle}}.SetCamera(camera);
}

void Story3_FixOuterHouse::SetCharacterPosition() {
    // Later calls leave the player where the story has brought them: at 1.0 seconds the player is
    // still placed, at 1.2 no longer.
    if (LevelTime() <= 1.0f) StoryBase::SetCharacterPosition();
}

void Story3_FixOuterHouse::StoryBegin() {
    StoryBase::StoryBegin();
    _playerTransform = steps::Player();
    if (steps::FirstVisit()) {
        StartRoutine(Intro());
        return;
    }
    steps::Place(_begPoint);
    steps::Animate(LookCamera);
    if (_playerTransform)
        steps::StandAt(_landlady, _pointLandladyIdle, _playerTransform->position() + kFacingOffset,
                       0.1f);
    steps::Story(false);
}

void Story3_FixOuterHouse::FaceEachOther() const {
    // The landlady turns towards the door point, not the player, so this belongs after the
    // player's walk there.
    if (_inFrontOfDoorPoint)
        steps::LookAt(_landlady, _inFrontOfDoorPoint->position() + kFacingOffset, 1.0f);
    if (_landlady) steps::LookAt(_playerTransform, _landlady->position() + kLandladyOffset, 1.0f);
}

engine::Routine Story3_FixOuterHouse::Intro() {
    steps::Show(_cameraIdle, true);
    steps::Show(_cameraDoor, false);
    steps::Story(true);
    steps::Place(_introStartPoint);
    // Not awaited: the landlady walks to her place while the player walks to the door.
    steps::SendWalking(_landladyNavMeshUtil, _pointLandladyIdle);
    if (_inFrontOfDoorPoint) co_await MovePlayerTo(_inFrontOfDoorPoint->position());

    steps::Show(_cameraDoor, true);
    steps::Show(_cameraIdle, false);
    steps::Face(FaceActivity::SadSoft);
    FaceEachOther();
    co_await Wait{1.0f};

    steps::Balloon(TalkingOwner::Player, "YOUR HOUSE IS IN POOR SHAPE!", "playerHouse3", 1.0f,
                   0.0f);
    co_await Wait{2.5f};

    steps::Show(_cameraDoor, true);
    steps::Show(_cameraIdle, false);
    // Without a helper her line is skipped but the waits stay, so the rest of the scene keeps its
    // timing.
    if (_landladyHelper)
        _landladyHelper->PleaseHelpMe("CAN YOU HELP ME FIX MY HOUSE?", "landLadyHouse2");
    co_await Wait{2.0f};

    if (_landladyHelper) _landladyHelper->ResetAnimator();
    steps::Face(FaceActivity::SadHard);
    steps::Balloon(TalkingOwner::Player, "OF COURSE I WILL!", "playerHouse4", 2.0f, 0.5f);
    co_await Wait{1.0f};

    if (_landladyHelper) _landladyHelper->LandladyCheer(LandladyCheerType::Yess);
    steps::Show(_cameraDoor, false);
    steps::Show(_cameraIdle, true);
    if (_begPoint) co_await MovePlayerTo(_begPoint->position());

    // Marked after the last walk, so an intro cut short before this leaves the entry unmarked.
    SetIsCinematicEntryPassed(true);
    steps::Story(false);
    steps::Animate(LookCamera);
}

void Story3_FixOuterHouse::CardsCompleted(const Payload& payload) {
    StoryBase::CardsCompleted(payload);
    const float delay = CardDelay(payload);
    // Held at once and not inside Outro, which first waits out the card's delay.
    steps::Story(true);
    StartRoutine(Outro(delay));
}

engine::Routine Story3_FixOuterHouse::Outro(float delay) {
    co_await Wait{delay};
    steps::Show(_cameraDoor, true);
    steps::Show(_cameraIdle, false);
    if (_landladyHelper) _landladyHelper->ThankYouSoMuch();
    if (_inFrontOfDoorPoint) co_await MovePlayerTo(_inFrontOfDoorPoint->position());

    FaceEachOther();
    if (_landladyHelper) _landladyHelper->ResetAnimator();
    steps::Balloon(TalkingOwner::Player, "YOU ARE WELCOME!", "playerHouse1", 1.75f, 0.0f);
    co_await Wait{1.5f};

    steps::Balloon(TalkingOwner::LandladyGirl, "WOULD YOU LIKE TO COME INSIDE?", "landLadyHouse1",
                   1.75f, 0.0f);
    co_await Wait{1.5f};

    steps::Face(FaceActivity::HappyHard);
    steps::Balloon(TalkingOwner::Player, "I WOULD LOVE TO!", "playerHouse2", 1.75f, 0.0f);
    co_await Wait{1.0f};

    if (_landladyHelper) _landladyHelper->LandladyCheer(LandladyCheerType::Yess);
    steps::Animate(SuccesJump);
    // StoryEnd follows 1.5 seconds into this 3-second fade.
    steps::Fade(kFadeTime);
    co_await Wait{1.5f};
    StoryEnd(false);
}

}  // namespace game
