/*
 * Directs the street fight chapter around the attacks that StoryFightCharacter plays. On a first
 * visit the intro places the gang, lets the landlady girl call for help and sends the player to
 * the waiting spot; a later visit starts there directly. During the fight FightState holds the
 * story for each custom animation state, and a delayed walk back releases it on arrival. Outro
 * follows the completed cards and ends the level, while MysteriousMan loops on its own beside all
 * this.
 */
#include "game/chapters/fight/Story_Fight.h"

#include "engine/cameras/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/chapters/fight/StoryFightCharacter.h"
#include "game/chapters/kit/ChapterSteps.h"
#include "game/story/CharacterMovementParameters.h"
#include "game/story/CustomAnimationState.h"
#include "game/story/LandladyHelper.h"
#include "game/story/NavMeshUtility.h"

namespace game {

using engine::Wait;
using enum CharacterAnimationSituation;

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kRight{1.0f, 0.0f, 0.0f};
constexpr glm::vec3 kBack{0.0f, 0.0f, -1.0f};
constexpr float kCloseUpFov = 45.0f;
constexpr const char* kBeatYou = "I'M GOING TO BEAT YOU!";

bool AllFound(const std::array<engine::Ref<engine::Transform>, 4>& points) {
    for (const auto& point : points)
        if (!point) return false;
    return true;
}

}  // namespace

void Story_Fight::OnEnable() {
    StoryBase::OnEnable();
    AddEvent<&Story_Fight::FightState>(EventName::CustomAnimatorState);
}

void Story_Fight::OnStart() {
    // Intro places the gang by these points, so they are looked up before the base start runs.
    threatPoints_ = FindPoints(kThreatPoints, gameObject().name());
    idlePoints_ = FindPoints(kIdlePoints, gameObject().name());
    StoryBase::OnStart();
    StartRoutine(MysteriousMan());
}

Story_Fight::GangPoints Story_Fight::FindPoints(const std::array<std::string_view, 4>& names,
                                                std::string_view chapter) {
    GangPoints points;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (engine::GameObject* found = steps::FindNamed(names[i], chapter))
            points[i] = &found->transform();
    // All or nothing: Intro dereferences all four points once AllFound agrees, so a partly found
    // set is returned as empty.
    if (!AllFound(points)) return {};
    return points;
}

void Story_Fight::StoryBegin() {
    StoryBase::StoryBegin();
    if (_landladyHelper) _landladyHelper->SetHappiness(0.0f, 0.25f);
    // A later visit keeps the attack count, so the fight goes on with the gang as
    // StoryFightCharacter::Restore sets it up; only a first visit starts from 0.
    if (!steps::FirstVisit()) {
        if (cinematicEntryCam) cinematicEntryCam->gameObject().SetActive(false);
        steps::Animate(LookCamera);
        steps::Place(fightWaitTarget);
        steps::Balloon(TalkingOwner::Gangster, kBeatYou, "gangsterFight1", 3.0f, 0.0f);
        steps::Story(false);
        return;
    }
    StoryFightCharacter::ResetAttackCount();
    StartRoutine(Intro());
}

void Story_Fight::CardsCompleted(const Payload& payload) {
    StoryBase::CardsCompleted(payload);
    StartRoutine(Outro(CardDelay(payload)));
}

// Holds the story while a move plays, then sends the character back. The payload is read without a
// type test, so the event must carry a CustomAnimationState. Other states, such as the GetHit
// raised when the boomerang comes back, cause no walk and use the plain wait.
void Story_Fight::FightState(const Payload& payload) {
    steps::Story(true);
    float wait = kReturnWait;
    switch (payload.As<CustomAnimationState>()) {
        case CustomAnimationState::HurricaneKick:
            steps::Walk(fightPosition2);
            break;
        case CustomAnimationState::FlyingKick:
            steps::Walk(fightPosition);
            break;
        case CustomAnimationState::ThrowBoomerang:
            wait = kBoomerangReturnWait;
            break;
        default:
            break;
    }
    // Only the latest move brings the character back, so no earlier one walks them off mid-move.
    returnSlot_.Run(*this, ReturnAfter(wait));
}

// The story is released by the arrival callback, so it stays held for the whole walk. The callback
// captures nothing and does not need this object to be alive.
void Story_Fight::WalkBackToWait() const {
    if (!fightWaitTarget) return;
    InvokeEvent(EventName::CharacterMovement,
                CharacterMovementParameters{fightWaitTarget->position(),
                                            [] {
                                                steps::Story(false);
                                                steps::Animate(LookCamera);
                                            },
                                            false});
}

engine::Routine Story_Fight::ReturnAfter(float wait) {
    co_await Wait{wait};
    WalkBackToWait();
}

engine::Routine Story_Fight::Intro() {
    if (cinematicEntryCam)
        engine::Tweens::MoveY(*cinematicEntryCam, 4.0f, 3.0f).SetEase(engine::Ease::InOutSine);
    // Without the full set of points the gang stays where it is and makes no threats.
    if (_storyFightCharacter && AllFound(threatPoints_)) {
        _storyFightCharacter->TeleportGangTo(*threatPoints_[0], *threatPoints_[1],
                                             *threatPoints_[2], *threatPoints_[3]);
        _storyFightCharacter->LetGangThreatTheLandlady();
    }
    // Awaited, so the timings below count from the player's arrival.
    if (firstMoveTarget) co_await MovePlayerTo(firstMoveTarget->position());

    steps::CloseUp(_landladyGirl, kUp * 0.5f, kCloseUpFov, 1.0f, 2.0f);
    if (_landladyHelper) _landladyHelper->Wave();
    steps::Balloon(TalkingOwner::LandladyGirl, "PLEASE SAVE ME!", "landLadyFight1", 2.0f, 1.0f);
    // As long as the balloon's 2 s and 1 s together, so her plea is over before the gang moves
    // off.
    co_await Wait{3.0f};

    if (_storyFightCharacter) {
        _storyFightCharacter->ResetAnimatorsOfGang();
        if (AllFound(idlePoints_))
            _storyFightCharacter->MoveGangTo(*idlePoints_[0], *idlePoints_[1], *idlePoints_[2],
                                             *idlePoints_[3]);
    }
    steps::CloseUp(gangLookAtTarget, kUp * 0.5f, kCloseUpFov, 2.0f, 1.5f);
    co_await Wait{1.0f};

    // The scene's other cameras take over.
    if (cinematicEntryCam)
        if (auto* camera = cinematicEntryCam->gameObject().GetComponent<engine::VirtualCamera>())
            camera->priority = 0;
    steps::Balloon(TalkingOwner::Gangster, "ARE YOU LOOKIN' AT ME?", "gangsterFight2", 3.5f, 0.0f);
    co_await Wait{3.5f};

    // Not awaited: the callback releases the story on arrival, and the gangster's line starts half
    // a second into the walk.
    WalkBackToWait();
    co_await Wait{0.5f};

    steps::Balloon(TalkingOwner::Gangster, kBeatYou, "gangsterFight1", 3.0f, 0.0f);
    // Set last, so an intro broken off earlier is not marked as passed.
    SetIsCinematicEntryPassed(true);
}

engine::Routine Story_Fight::Outro(float delay) {
    co_await steps::OutroGate(delay);
    co_await engine::EndOfFrame();
    steps::Face(FaceActivity::HappySoft);
    steps::Animate(HappyIdle);
    if (_landladyHelper) _landladyHelper->SetHappiness(1.0f, 1.0f);
    // She stops one unit along +x from the player, and the talk waits until her walk is done.
    if (_player) co_await steps::NpcWalk(_landladyNavMeshUtility, _player->position() + kRight);

    steps::CloseUp(_landladyGirl, kUp * 0.5f, kCloseUpFov, 1.5f, 5.0f);
    if (_landladyHelper) _landladyHelper->LandladyCheer(LandladyCheerType::Thanks);
    steps::Balloon(TalkingOwner::Player, "YOU ARE WELCOME!", "playerFight1", 1.0f, 1.0f);
    co_await Wait{2.5f};

    steps::Balloon(TalkingOwner::LandladyGirl, "SHOULD WE GO TO MY PLACE?", "landLadyFight2", 2.0f,
                   0.0f);
    steps::Balloon(TalkingOwner::Player, "I WOULD LOVE TO!", "playerFight2", 2.0f, 2.0f);
    co_await Wait{3.0f};

    if (_landladyHelper) _landladyHelper->LandladyCheer(LandladyCheerType::Yess);
    steps::Animate(SuccesJump);
    co_await Wait{1.5f};

    // Neither walk is awaited, so the two go together. Her goal lies half a unit along -z from the
    // player's, which keeps them off the same spot.
    if (_landladyNavMeshUtility && endPosition)
        _landladyNavMeshUtility->MoveTo(endPosition->position() + kBack * 0.5f, nullptr);
    steps::Walk(endPosition);
    co_await Wait{1.5f};

    steps::Fade(kFadeTime);
    co_await Wait{1.5f};
    // The next cycle of levels meets the whole gang again.
    StoryFightCharacter::ResetAttackCount();
    StoryEnd(false);
}

// He stays at zero scale for 15 s and grows over 4 s, so he is full size at 19 s. Each round is
// then 15 to 30 s of reading and 12 s of sneaking, 27 to 42 s in all. The Ref is tested after each
// wait because he may be gone by then, which ends the routine.
engine::Routine Story_Fight::MysteriousMan() {
    engine::Ref<MysteriousManController> man = mystManSpawner.Spawn();
    if (!man) {
        engine::Log::Warning("{}: no mysterious man to read the news", gameObject().name());
        co_return;
    }
    man->transform().SetLocalScale(glm::vec3(0.0f));
    man->PlayAnim(MysteriousAnims::ReadNews, 0.0f);
    co_await Wait{15.0f};
    if (!man) co_return;
    engine::Tweens::Scale(man->transform(), glm::vec3(1.0f), 4.0f);
    co_await Wait{4.0f};
    while (man) {
        man->PlayAnim(MysteriousAnims::ReadNews, 0.5f);
        co_await Wait{engine::Random::Range(15.0f, 30.0f)};
        if (!man) co_return;
        man->PlayAnim(MysteriousAnims::SneakGarbage, 0.1f);
        co_await Wait{12.0f};
    }
}

}  // namespace game
