/*
 * Runs the club entry chapter as routines with fixed waits between their steps. StoryBegin either
 * plays the Intro, led by CarArrival when the car repair has left its mark, or resumes with the
 * girl and the car hidden. Each club card event starts an attempt that walks to the door and reads
 * isCompleted there, which leads to the refusal or to GoFinishChapter6; FinishAfterLastCard
 * reaches the same finale when no attempt is playing. CarArrival and OnLateUpdate share
 * carTransform, the girl's offset and the moveGirlWithCar flag, which together keep her in the
 * moving car.
 */
#include "game/chapters/clubentry/Story6_GetIntoClub.h"

#include "engine/animation/Animator.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/FindObjects.h"
#include "engine/tween/Tweens.h"
#include "game/chapters/carrepair/Story5_FixCar.h"
#include "game/chapters/clubentry/ClubBodyGuardAnimationManager.h"
#include "game/chapters/clubgirl/GirlCommands.h"
#include "game/chapters/kit/ChapterSteps.h"
#include "game/story/CharacterBlendAnimationManager.h"
#include "game/story/CharacterMovementParameters.h"

#include <string>

namespace game {
namespace {

using engine::Wait;
using enum CharacterAnimationSituation;
using engine::HumanBone;

constexpr glm::vec3 kSpineOffset{0.0f, 0.5f, 0.0f};
// Where the player sits in the car on its arrival.
constexpr glm::vec3 kSeatAngles{0.0f, 87.67f, 0.0f};
// Angles and position are both in the car's own space, not the scene's.
constexpr glm::vec3 kSeatPosition{-0.172f, -0.402f, -1.123f};
constexpr float kEnteringCarTime = 5.12f;

// The bouncer's balloons come with the action, so the routines here show none themselves.
void Bouncer(BodyGuardAnimations animation) {
    Events::InvokeEvent(EventName::BodyGuardAnimTrigger, animation);
}

}  // namespace

void Story6_GetIntoClub::OnEnable() {
    StoryBase::OnEnable();
    AddEvent<&Story6_GetIntoClub::GoGiveMoneyAnimations>(EventName::GiveMoneyClub);
    AddEvent<&Story6_GetIntoClub::GoLetsDanceAnimation>(EventName::GoDanceClub);
    AddEvent<&Story6_GetIntoClub::ComeWithLimousineAnimation>(EventName::ComeWithLimousine);
}

void Story6_GetIntoClub::OnLateUpdate() {
    StoryBase::OnLateUpdate();
    // The offset was taken as car minus girl, so car minus offset gives her place again: with the
    // car at x 10 and her at 9 the offset is 1, and once the car is at 14 she is put at 13.
    if (moveGirlWithCar && _landlady && carTransform)
        _landlady->SetPosition(carTransform->position() - girlOffsetWithCar);
}

void Story6_GetIntoClub::StoryBegin() {
    StoryBase::StoryBegin();
    // Fetched before the intro starts, because CarArrival seats this transform in the car.
    _player = steps::Player();
    // The intro calls Story(false) itself when it is over, so a first visit must not fall through
    // to the call below.
    if (steps::FirstVisit()) {
        TryGetIntoClubMechanic();
        return;
    }
    // The girl rode in with the car only on the intro; resumed, neither is here.
    HideGirlAndCar();
    steps::Story(false);
}

void Story6_GetIntoClub::TryGetIntoClubMechanic() {
    StartRoutine(Intro());
}

void Story6_GetIntoClub::GoFinishChapter6() {
    attempts.Finale(*this, Finale());
}

void Story6_GetIntoClub::LimoCamera(bool limoActive) {
    steps::Show(limousineObject, limoActive);
    steps::Show(limousineComingCameraChapter6, limoActive);
    // The flip runs as a routine of its own, so the caller goes on without waiting the 1.5
    // seconds.
    StartRoutine(FlipChapter6b());
}

engine::Routine Story6_GetIntoClub::FlipChapter6b() {
    co_await Wait{1.5f};
    steps::Flip(chapter6b);
}

void Story6_GetIntoClub::CardsCompleted(const Payload& payload) {
    StoryBase::CardsCompleted(payload);
    // Started on a repeated completion too; the FinaleStarted test in the routine turns away one
    // that comes after the finale has begun.
    StartRoutine(FinishAfterLastCard(CardDelay(payload)));
}

engine::Routine Story6_GetIntoClub::FinishAfterLastCard(float delay) {
    co_await Wait{delay};
    co_await Wait{1.0f};
    // A club card's attempt is playing: it reaches its check and runs the finale itself.
    if (attempts.Running() || attempts.FinaleStarted()) co_return;
    steps::Story(true);
    engine::Log::Info("CheckFinishAndGoClubChapter6");
    co_await Wait{1.1f};
    WalkToDoorUnderCloseUp(3.7f, 0.0f);
    // Time for the walk to the door. The intro, the money attempt and the dance attempt allow the
    // same 2.6 seconds after this walk, so a change to the distance concerns all four.
    co_await Wait{2.6f};
    GoFinishChapter6();
}

// The intro ------------------------------------------------------------------------------------

engine::Routine Story6_GetIntoClub::Intro() {
    // Set only on this path. On a resumed visit carTransform stays empty and OnLateUpdate has no
    // car to follow.
    if (_carAnimator) carTransform = &_carAnimator->transform();
    if (Story5_FixCar::IsStoryCompleted()) {
        // The mark is used up before the arrival plays, so a later run of the intro goes straight
        // to the door.
        Story5_FixCar::SetIsStoryCompleted(false);
        co_await CarArrival();
    }
    // With or without the arrival, both are gone before the player walks to the door.
    HideGirlAndCar();
    steps::Story(true);
    co_await Wait{1.1f};
    WalkToDoorUnderCloseUp(7.0f, 8.5f);
    co_await Wait{2.6f};
    steps::Face(FaceActivity::SadSoft);
    co_await Wait{1.5f};
    steps::Face(FaceActivity::SadSoft);
    Bouncer(BodyGuardAnimations::NoAnim);
    co_await Wait{2.0f};
    co_await FallAndWalkBack();
    steps::Story(false);
    // Set after the last step, so an intro that is cut short is not marked as passed.
    SetIsCinematicEntryPassed(true);
}

// Straight after the car repair: the car picks the girl up and brings both to the club.
engine::Routine Story6_GetIntoClub::CarArrival() {
    if (_carAnimator) _carAnimator->CrossFade("CarPickupGirlAnim", 0.0f);
    if (_landladyAnimator) _landladyAnimator->CrossFade("animIdle_happy01", 0.0f);
    // The clip is entered at kEnteringCarTime and not at its beginning, as the player is already
    // in the car when the scene opens.
    if (engine::Animator* player = CharacterBlendAnimationManager::CharacterAnimator())
        player->Play("animEnteringCar", -1, kEnteringCarTime);
    if (_player && carTransform) {
        // The parent comes first: the local angles and position that follow are measured from it.
        _player->SetParent(carTransform.Get(), false);
        _player->SetLocalEulerAngles(kSeatAngles);
        _player->SetLocalPosition(kSeatPosition);
    }
    steps::Show(chapter6introCam, false);
    steps::Show(pickupGirlCameraChapter6, true);
    // A missing agent is only logged and the arrival plays on; AttachGirlToCar looks for the agent
    // again before using it.
    if (_landlady && !_landlady->gameObject().GetComponent<engine::NavMeshAgent>())
        engine::Log::Error("{}: the girl has no navigation agent", gameObject().name());
    co_await Wait{1.5f};
    Girl(GirlAnimations::Hello);
    co_await Wait{3.0f};
    Girl(GirlAnimations::Walk);
    // This walk is done by her navigation agent. GetInCar switches the agent off 1.25 seconds
    // later, which ends the walk wherever she has got to.
    GirlTo(GirlMovementSituations::MoveTowardsCar);
    co_await Wait{1.25f};
    Girl(GirlAnimations::GetInCar);
    // The next two steps take six frames.
    co_await Wait{2.5f - 6.0f * engine::Time::deltaTime()};
    GirlTo(GirlMovementSituations::KillMovementTween);
    // Needed besides the command above, which stops just the move she keeps a handle to. Her turn
    // towards a spot is a separate tween, and this call reaches it through her transform.
    if (_landlady) engine::Tweens::Kill(*_landlady);
    AttachGirlToCar();
    co_await engine::EndOfFrame();
    // Each pass measures the offset anew, so OnLateUpdate carries her from where she is at the
    // last pass and not from where she stood at the first.
    for (int i = 0; i < 5; ++i) {
        GirlTo(GirlMovementSituations::KillMovementTween);
        AttachGirlToCar();
        co_await engine::EndOfFrame();
    }
    GirlTo(GirlMovementSituations::KillMovementTween);
    AttachGirlToCar();
    if (_landlady) {
        engine::Tweens::Kill(*_landlady);
        // glm takes w first, so this is the identity rotation. She is the car's child by now and
        // turns to the car's own orientation in half a second.
        engine::Tweens::LocalRotateQuaternion(*_landlady, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), 0.5f);
    }
    // Keeping its place in the scene, the camera does not jump when it is hung on the car, and it
    // rides along from then on.
    if (pickupGirlCameraChapter6 && carTransform)
        pickupGirlCameraChapter6->transform().SetParent(carTransform.Get(), true);
    AttachGirlToCar();
    InvokeEvent(EventName::SetCarAnimatorTrigger, std::string("CarComeClub"));
    co_await Wait{2.3f};
    Girl(GirlAnimations::GetOutCar);
    steps::Animate(GetOutCarAnimation);
    co_await Wait{4.5f};
    if (carTransform) {
        // The car becomes an obstacle for navigation only now, 6.8 seconds after the drive was
        // triggered (2.3 + 4.5).
        if (auto* obstacle = carTransform->gameObject().GetComponent<engine::NavMeshObstacle>())
            obstacle->SetEnabled(true);
        else
            engine::Log::Error("{}: the car has no navigation obstacle", gameObject().name());
    }
    // Must be cleared before she is sent off, or OnLateUpdate would put her back beside the car in
    // each frame and undo her walk. The command below also takes her out of the car's hierarchy.
    moveGirlWithCar = false;
    GirlTo(GirlMovementSituations::InFrontOfBodyguard);
    // The cast gives the payload the type Transform*; a bare nullptr would have a type of its own.
    // The player is freed from the car before being told to walk.
    InvokeEvent(EventName::CharacterParentSet, static_cast<engine::Transform*>(nullptr));
    InvokeEvent(EventName::CharacterMovement,
                CharacterMovementParameters{OffTheCar(), nullptr, false});
    steps::CloseUp(_landlady, glm::vec3(0.0f), 30.0f, 2.0f, 1.5f);
    co_await Wait{2.0f};
    Bouncer(BodyGuardAnimations::LetTrought);
    co_await Wait{1.0f};
    steps::Fade(1.0f);
    co_await Wait{0.5f};
    // The player's jump and the change of cameras are held until half a second after the fade is
    // asked for.
    SetCharacterPosition();
    steps::Show(chapter6introCam, true);
    steps::Show(pickupGirlCameraChapter6, false);
    if (_bodyguardAnimator) _bodyguardAnimator->CrossFade("mixamo_com", 0.0f);
}

void Story6_GetIntoClub::AttachGirlToCar() {
    // Without the girl or the car nothing changes, and moveGirlWithCar keeps its value.
    if (!_landlady || !carTransform) return;
    // An enabled agent steers the transform itself and would pull against the car, so it goes off
    // before she is attached.
    if (auto* agent = _landlady->gameObject().GetComponent<engine::NavMeshAgent>())
        agent->SetEnabled(false);
    _landlady->SetParent(carTransform.Get(), true);
    // Measured along the scene's axes, so the offset follows the car's position but does not turn
    // with it.
    girlOffsetWithCar = carTransform->position() - _landlady->position();
    moveGirlWithCar = true;
}

void Story6_GetIntoClub::HideGirlAndCar() {
    // Cleared first, so OnLateUpdate stops placing a girl who is no longer shown.
    moveGirlWithCar = false;
    if (_landlady) _landlady->gameObject().SetActive(false);
    if (_carAnimator) _carAnimator->gameObject().SetActive(false);
}

// Off the car, two units short of the club's entrance.
glm::vec3 Story6_GetIntoClub::OffTheCar() const {
    constexpr glm::vec3 kShort{0.0f, 0.0f, 2.0f};
    // An entrance at z 20 gives z 18, with x and y unchanged. The object is found by name, so
    // renaming it in the scene leads to the fallback, which keeps the same two units from
    // onClubEntrence.
    if (engine::GameObject* entrance = engine::GameObject::Find(kEntranceName))
        return entrance->transform().position() - kShort;
    engine::Log::Error("{}: the scene has no object '{}', the player walks to the door instead",
                       gameObject().name(), kEntranceName);
    return steps::PositionOf(onClubEntrence) - kShort;
}

// The attempts -----------------------------------------------------------------------------------

void Story6_GetIntoClub::WalkToDoorUnderCloseUp(float setTime, float unsetTime) {
    // Neither the close-up nor the walk is awaited here; the caller has to allow the time for
    // them.
    steps::CloseUp(HumanBone::Spine, kSpineOffset, 35.0f, setTime, unsetTime);
    steps::Walk(onClubEntrence);
}

void Story6_GetIntoClub::GoGiveMoneyAnimations() {
    StartRoutine(GiveMoneyAttempt());
}
void Story6_GetIntoClub::GoLetsDanceAnimation() {
    StartRoutine(DanceAttempt());
}
void Story6_GetIntoClub::ComeWithLimousineAnimation() {
    StartRoutine(LimousineAttempt());
}

engine::Routine Story6_GetIntoClub::GiveMoneyAttempt() {
    // One constant serves Begin and End, which must get the same name. When the chapter is
    // complete the routine leaves through GoFinishChapter6 and End is not called.
    static constexpr std::string_view kName = "GoGiveMoneyAnimations";
    attempts.Begin(kName);
    InvokeEvent(EventName::MoneyObjectSetActive, true);
    co_await Wait{1.1f};
    WalkToDoorUnderCloseUp(7.0f, 7.0f);
    co_await Wait{2.6f};
    // Decided at the door, 3.7 seconds after the start (1.1 + 2.6). The money is put away on both
    // branches because the finale does not do it.
    if (isCompleted) {
        InvokeEvent(EventName::MoneyObjectSetActive, false);
        GoFinishChapter6();
        co_return;
    }
    Bouncer(BodyGuardAnimations::NoAnim);
    steps::Animate(GiveMoney);
    co_await Wait{2.0f};
    InvokeEvent(EventName::MoneyObjectSetActive, false);
    co_await FallAndWalkBack();
    attempts.End(kName);
}

engine::Routine Story6_GetIntoClub::DanceAttempt() {
    static constexpr std::string_view kName = "GoLetsDanceAnimation";
    attempts.Begin(kName);
    co_await Wait{1.1f};
    WalkToDoorUnderCloseUp(7.0f, 8.5f);
    co_await Wait{2.6f};
    steps::Animate(Dance);
    co_await Wait{1.5f};
    // The dance is shown before the answer, so this check comes at 5.2 seconds (1.1 + 2.6 + 1.5),
    // later than the one for the money.
    if (isCompleted) {
        GoFinishChapter6();
        co_return;
    }
    Bouncer(BodyGuardAnimations::NoAnim);
    co_await Wait{2.0f};
    co_await FallAndWalkBack();
    attempts.End(kName);
}

// The refusal's end: the fall, the walk back to beg.
engine::Routine Story6_GetIntoClub::FallAndWalkBack() {
    // Callers await this routine, so they go on 9.6 seconds later (8.0 + 1.1 + 0.5), once the walk
    // back has begun.
    steps::Animate(CallFearAndFall);
    co_await Wait{8.0f};
    co_await Wait{1.1f};
    steps::Walk(characterStandPosChapter6);
    steps::Animate(LookCamera);
    co_await Wait{0.5f};
}

engine::Routine Story6_GetIntoClub::LimousineAttempt() {
    static constexpr std::string_view kName = "ComeWithLimousineAnimation";
    attempts.Begin(kName);
    steps::Face(FaceActivity::HappySoft);
    co_await Wait{1.0f};
    LimoCamera(true);
    // The player is tied to the limousine's seat here and freed six seconds later (2.0 + 4.0) by
    // CharacterParentSet with null, before the walk to the door.
    InvokeEvent(EventName::MakeChildAndAlignCharacter, limousinePos.Get());
    co_await Wait{2.0f};
    steps::Animate(GetOutLimousine);
    co_await Wait{4.0f};
    InvokeEvent(EventName::CharacterParentSet, static_cast<engine::Transform*>(nullptr));
    engine::VirtualCamera* limoCamera =
        limousineComingCameraChapter6
            ? limousineComingCameraChapter6->GetComponent<engine::VirtualCamera>()
            : nullptr;
    // The camera's own target is dropped before CloseUp receives the camera, so the old one does
    // not hold its view.
    if (limoCamera) limoCamera->lookAt = nullptr;
    steps::CloseUp(HumanBone::Spine, {-0.5f, 0.5f, 0.0f}, 16.0f, 4.0f, 12.0f, limoCamera);
    steps::Animate(LookBehind);
    steps::Animate(SadWalk);
    co_await Wait{1.1f};
    steps::Walk(onClubEntrence);
    co_await Wait{2.5f};
    steps::Face(FaceActivity::SadSoft);
    steps::Animate(LookBehind);
    // The longest way to a check: 10.6 seconds from the start (1.0 + 2.0 + 4.0 + 1.1 + 2.5). The
    // limousine and its camera go away only when the chapter is complete.
    if (isCompleted) {
        LimoCamera(false);
        GoFinishChapter6();
        co_return;
    }
    co_await Wait{2.0f};
    Bouncer(BodyGuardAnimations::NoAnim);
    co_await Wait{1.75f};
    // The same fall and waits as in FallAndWalkBack, except that LookCamera comes half a second
    // after the walk starts instead of together with it.
    steps::Animate(CallFearAndFall);
    co_await Wait{8.0f};
    co_await Wait{1.1f};
    steps::Walk(characterStandPosChapter6);
    co_await Wait{0.5f};
    steps::Animate(LookCamera);
    // The limousine stays.
    attempts.End(kName);
}

// The finale -------------------------------------------------------------------------------------

engine::Routine Story6_GetIntoClub::Finale() {
    steps::Story(true);
    co_await Wait{1.0f};
    Bouncer(BodyGuardAnimations::LetTrought);
    steps::CloseUp(HumanBone::Spine, glm::vec3(0.0f), 30.0f, 3.0f, 0.0f);
    steps::Animate(SuccesJump);
    co_await Wait{1.0f};
    // The door gets two seconds before the player walks in; nothing here asks whether it is open.
    InvokeEvent(EventName::OpenClubDoor);
    co_await Wait{2.0f};
    steps::Walk(inClub);
    steps::Animate(LetsWalkImmadiateHappy);
    co_await Wait{1.0f};
    steps::Fade(3.0f);
    co_await Wait{1.5f};
    steps::Story(false);
    // Reached 6.5 seconds after the finale starts (1.0 + 1.0 + 2.0 + 1.0 + 1.5), without waiting
    // for the walk inside to end.
    StoryEnd(false);
}

}  // namespace game
