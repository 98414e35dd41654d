/*
 * Stages a beach chapter in which the swimming player tries to get rid of a shark. A bought card
 * goes through the dispatch table to one routine, which raises the story flag, plays its scene,
 * surfaces and starts CardCompleted. There isCompleted decides: the shark circles again and the
 * player begs, or the shark flees, while CardsCompleted starts the outro. OnCreate has to run
 * first, because it fills the shark's transform and waypoints that later steps read. Scenes are
 * timed by fixed waits chosen to fit tween lengths, so changing a duration usually means changing
 * the wait beside it.
 */
#include "game/chapters/sharkattack/Story_Beach_SharkAttack.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "engine/rendering/TrailRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "game/chapters/kit/CameraSet.h"
#include "game/chapters/kit/CardDispatch.h"
#include "game/chapters/kit/ChapterFlags.h"
#include "game/chapters/kit/ChapterSteps.h"
#include "game/framework/TweenExtensions.h"
#include "game/framework/UtilityCorvyn.h"
#include "game/story/CharacterBlendAnimationManager.h"

namespace game {

using engine::Wait;
using enum CharacterAnimationSituation;

namespace {

using Shark = Story_Beach_SharkAttack;

constexpr float kLookAhead = 0.01f;
constexpr float kIntroSpeed = 10.0f;
constexpr float kIdleSpeed = 3.0f;
// The inverse of a speed: 0.33 s per unit is about 3 units per second, close to kIdleSpeed, so the
// shark returns at the pace of its idle loop.
constexpr float kSecondsPerUnitBackToIdle = 0.33f;
constexpr float kSeabedHappiness = -0.15f;

// Built once, on the first call. A new card needs a row here as well as its routine.
const CardDispatch<Shark, StoryCard>& Dispatch() {
    static const CardDispatch<Shark, StoryCard> kDispatch{
        {{StoryCard::BeachShark_BoxingGloves, &Shark::PunchTheShark},
         {StoryCard::BeachShark_UseSnorkel, &Shark::UseSnorkel},
         {StoryCard::BeachShark_HitTheSharkUsingBat, &Shark::HitTheSharkUsingBat},
         {StoryCard::BeachShark_ThrowMeat, &Shark::TryToEscapeByPlayingFetchWithShark}},
        "Implement new type of beach card!",
        "Card type not defined!"};
    return kDispatch;
}

// The world positions of the parent's children, in child order.
std::vector<glm::vec3> ChildPositions(const engine::Ref<engine::Transform>& parent) {
    // Stays empty for a null parent, so users of the list test for that before taking front(). The
    // positions are copied, so moving the points later doesn't change a path.
    std::vector<glm::vec3> points;
    if (parent)
        for (const engine::Transform* child : parent->children())
            points.push_back(child->position());
    return points;
}

// Follows the points along a smooth path at a speed, facing where it goes.
engine::TweenHandle SwimPath(engine::Transform& shark, std::vector<glm::vec3> points, float speed) {
    // Speed based means the third argument is units per second, not a duration: a 30-unit path at
    // speed 3 takes 10 s. Linear easing keeps that pace even.
    return engine::Tweens::Path(shark, std::move(points), speed, engine::PathType::CatmullRom,
                                engine::PathMode::Full3D, 10)
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear)
        .SetLookAt(kLookAhead);
}

void MoveToHeight(const engine::Ref<engine::Transform>& player, float y, float seconds) {
    if (player) engine::Tweens::MoveY(*player, y, seconds);
}

}  // namespace

// Shark ------------------------------------------------------------------------------------------

void Shark::SharkHandler::Initialize() {
    // The shark's transform comes from its animator. Without an animator _shark is null, and the
    // movement methods below return or skip their tweens.
    _shark = _sharkAnimator ? &_sharkAnimator->transform() : nullptr;
    _posIdle = ChildPositions(_parentOfPointsIdle);
    _posIntro = ChildPositions(_parentOfPointsIntro);
}

// Also the way to end the idle swim, which loops without limit and would otherwise compete with
// the next move for the shark's position.
void Shark::SharkHandler::KillTweens() {
    if (_shark) engine::Tweens::Kill(*_shark);
}

// With move set, Intro and Idle also start swimming; without it just the animation state changes.
// GetHit and EatBat ignore the flag. Idle stops running tweens in both cases, so a caller that
// wants a new movement has to start it after this call.
void Shark::SharkHandler::PlayAnimation(SharkAnimation animation, bool move) {
    const char* state = nullptr;
    switch (animation) {
        case SharkAnimation::Intro:
            if (move && _shark && !_posIntro.empty()) {
                _shark->SetPosition(_posIntro.front());
                SwimPath(*_shark, _posIntro, kIntroSpeed);
            }
            state = "animShark_Shark_SwimIdle";
            break;
        case SharkAnimation::Idle:
            KillTweens();
            if (move && _shark && !_posIdle.empty()) {
                // Beyond 1 unit the shark first swims to the start of the loop, taking time in
                // proportion to the distance: 10 units take 3.3 s. Nearer than that, the loop
                // starts at once.
                const float distance = glm::distance(_shark->position(), _posIdle.front());
                if (distance > 1.0f) {
                    engine::Tweens::LookAt(*_shark, _posIdle.front(), 0.5f);
                    // The loop starts when this move completes, so the two never drive the
                    // position together. The callback holds this, so the handler has to outlive
                    // the tween.
                    engine::Tweens::Move(*_shark, _posIdle.front(),
                                         kSecondsPerUnitBackToIdle * distance)
                        .SetEase(engine::Ease::Linear)
                        .OnComplete([this] { StartIdleLoop(); });
                } else {
                    StartIdleLoop();
                }
            }
            state = "animShark_Shark_SwimIdle";
            break;
        case SharkAnimation::GetHit:
            state = "animShark_Shark_PunchDamage";
            break;
        case SharkAnimation::EatBat:
            state = "animShark_Shark_EatBat";
            break;
    }
    // Reached for an animation value with no case above; the shark then keeps its current state.
    if (!state) {
        engine::Log::Warning("Implement new shark animation. ({}) ({})",
                             static_cast<int>(animation),
                             _shark ? _shark->gameObject().name() : std::string("shark"));
        return;
    }
    if (_sharkAnimator) _sharkAnimator->CrossFade(state, 0.0f);
}

void Shark::SharkHandler::StartIdleLoop() {
    if (_sharkParticles) _sharkParticles->Play(true);
    if (!_shark || _posIdle.empty()) return;
    // Restart begins each lap at the first point again, so a gap between the last and first points
    // shows as a jump.
    SwimPath(*_shark, _posIdle, kIdleSpeed).SetLoops(-1, engine::LoopType::Restart);
}

// Despite their names, the multipliers are added as plain world offsets on y and z, whatever way
// the player faces. With the player at the origin, 0.2 and 5 send the shark to (-0.1, 0.2, 5).
engine::Routine Shark::SharkHandler::ComeInFrontOfPlayer(engine::Ref<engine::Transform> player,
                                                         float upOffsetMultiplier,
                                                         float forwardOffsetMultiplier) {
    if (!_shark || !player) co_return;
    KillTweens();
    if (_sharkParticles) _sharkParticles->Stop(true);
    engine::Tweens::LookAt(*_shark, player->position(), 1.0f);
    engine::Tweens::Move(
        *_shark, player->position() + glm::vec3(-0.1f, upOffsetMultiplier, forwardOffsetMultiplier),
        2.0f)
        .SetEase(engine::Ease::InOutSine);
    co_await Wait{2.0f};
    // The shark may have been destroyed during the wait, so it is tested again.
    if (!_shark) co_return;
    const glm::vec3 angles = _shark->eulerAngles();
    // Changes the heading to 135 degrees and keeps the other two angles. The routine ends without
    // waiting for this turn, so the caller's next step overlaps it.
    engine::Tweens::Rotate(*_shark, {angles.x, 135.0f, angles.z}, 1.0f);
}

// A lunge and a recoil: the shark closes to 0.75 units in front on z within the first second, then
// backs off to 1.25 in the next. The player's position is read afresh for each half.
engine::Routine Shark::SharkHandler::ChargeToPlayer(engine::Ref<engine::Transform> player) {
    if (!_shark || !player) co_return;
    engine::Tweens::Move(*_shark, player->position() + glm::vec3(0.0f, 0.5f, 0.75f), 1.0f);
    co_await Wait{1.0f};
    if (!_shark || !player) co_return;
    engine::Tweens::Move(*_shark, player->position() + glm::vec3(0.0f, 0.5f, 1.25f), 1.0f);
    co_await Wait{1.0f};
}

// One second of turning and three of swimming bring the shark to the target after 4 s, matching
// the sausage's 4 s flight. The callback holds a Ref to the transform and tests it, as the shark
// may be gone by then.
void Shark::SharkHandler::ChaseMeat(glm::vec3 targetPos) {
    if (_sharkParticles) _sharkParticles->Play(true);
    if (!_shark) return;
    engine::Ref<engine::Transform> shark = _shark;
    engine::Tweens::LookAt(*_shark, targetPos, 1.0f).OnComplete([shark, targetPos] {
        if (shark) engine::Tweens::Move(*shark, targetPos, 3.0f);
    });
}

void Shark::SharkHandler::Run(glm::vec3 targetPos) {
    if (!_shark) return;
    steps::CloseUp(_shark, glm::vec3(0.0f), 45.0f, 2.5f, 0.5f);
    engine::Ref<engine::Transform> shark = _shark;
    engine::Tweens::LookAt(*_shark, targetPos, 0.5f).OnComplete([shark, targetPos] {
        if (!shark) return;
        engine::Tweens::Move(*shark, targetPos, 4.0f);
        // Shrinking waits 2 s and lasts 2 s, so the shark vanishes just as the 4 s swim ends.
        engine::Tweens::Scale(*shark, 0.0f, 2.0f).SetDelay(2.0f);
    });
}

void Shark::SharkHandler::SetActiveBatInsideMouth(bool isActive) {
    if (_baseballBatInsideMouth) _baseballBatInsideMouth->gameObject().SetActive(isActive);
}

// Returns after 0.1 s, while the bat goes on deforming for most of a second. The caller has to
// wait that out before hiding the bat.
engine::Routine Shark::SharkHandler::CrashBatInsideMouth() {
    if (_baseballBatInsideMouth)
        TweenExtensions::DOBlendShape(*_baseballBatInsideMouth, 0, 100.0f, 1.0f);
    co_await Wait{0.1f};
    if (_batParticle) _batParticle->Play(true);
}

// Sea --------------------------------------------------------------------------------------------

void Shark::Sea::Initialize() {
    // Yoyo runs the blend shape up for 1.5 s and back down for 1.5 s, so a full wave takes 3 s and
    // has no jump.
    if (_seaWaves)
        TweenExtensions::DOBlendShape(*_seaWaves, 0, 100.0f, 1.5f, engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Yoyo);
    for (const auto& object : _seaObjects) {
        if (!object) continue;
        object->SetActive(false);
        // An object without a MeshRenderer adds an empty entry, which TransitionToSea skips.
        // Entries are appended, so a second call would list each renderer twice.
        _renderersOfSea.emplace_back(object->GetComponent<engine::MeshRenderer>());
    }
}

void Shark::Sea::TransitionToSea() {
    for (const auto& object : _seaObjects) steps::Show(object, true);
    for (const auto& renderer : _renderersOfSea) {
        if (!renderer) continue;
        // Alpha goes to zero before the fade, so each opening of the sea starts invisible even
        // though CloseSea leaves the alpha as it was. The tween then raises it to just 0.09 over
        // 0.75 s, a faint tint.
        UtilityCorvyn::_SetMaterialColorAlpha(renderer->material, 0.0f);
        engine::Ref<engine::MeshRenderer> seen = renderer;
        engine::Tween::To(
            *renderer, [seen] { return seen ? seen->material.color.a : 0.0f; },
            [seen](float alpha) {
                if (seen) UtilityCorvyn::_SetMaterialColorAlpha(seen->material, alpha);
            },
            0.09f, 0.75f);
    }
}

void Shark::Sea::CloseSea() {
    for (const auto& object : _seaObjects) steps::Show(object, false);
}

// Snorkel ----------------------------------------------------------------------------------------

void Shark::Snorkel::Initialize() {
    steps::Show(_snorkel, IsBought());
}

engine::Routine Shark::Snorkel::OnBought() {
    // Saved before the wait, so a stop during that second still leaves the snorkel bought, and
    // Initialize can show it again from the flag.
    SetIsBought(true);
    steps::Show(_snorkel, true);
    co_await Wait{1.0f};
}

// Chapter ----------------------------------------------------------------------------------------

void Shark::SetCamera(Cameras camera) const {
    CameraSet{{Cameras::Idle, _cameraIdle},
              {Cameras::Outro, _cameraOutro},
              {Cameras::Intro, _cameraIntro},
              {Cameras::Undersea, _cameraUndersea},
              {Cameras::Undersea_SideLook, _cameraUnderseaSideLook}}
        .SetCamera(camera);
}

void Shark::OnCreate() {
    StoryBase::OnCreate();
    _playerAgent = _player ? _player->gameObject().GetComponent<engine::NavMeshAgent>() : nullptr;
    _seaHandler.CloseSea();
    _seaHandler.Initialize();
    _sharkHandler.Initialize();
    steps::Show(_playerSeabed, false);
    if (_sausageTrail) _sausageTrail->SetEnabled(false);
    // Props start hidden; the card that uses one shows it and hides it again at its end.
    for (const auto& prop : {_sausage, _baseballBat, _boxingGlovesL, _boxingGlovesR})
        steps::Show(prop, false);
    steps::Show(_lifesaverDuck, true);
}

void Shark::OnEnable() {
    AddEvent<&Shark::OnCardBought>(EventName::StoryCardBought);
    StoryBase::OnEnable();
}

void Shark::OnStart() {
    // A fresh chapter forgets the flag before the snorkel is restored from it, so a flag left by
    // a stop during an earlier outro shows no snorkel.
    CardHelper* snorkel = &_cardHelperSnorkel;
    if (ProgressCount() == 0)
        _cardHelperSnorkel.ClearPrefs();
    else
        ChapterFlags::SettleHelpers({&snorkel, 1});
    _cardHelperSnorkel.Initialize();
    StoryBase::OnStart();
    _playerAnimator = CharacterBlendAnimationManager::CharacterAnimator();
    if (_playerAnimator) _playerAnimator->SetBool("IsSwimming", true);
    steps::Animate(BeachShark_SwimIdleInstant);
}

void Shark::OnUpdate() {
    // Polled each frame, so the seabed figure follows the animator's mood without an event. It
    // shows strictly below -0.15; at exactly -0.15 it is hidden.
    if (_playerSeabed && _playerAnimator)
        steps::Show(_playerSeabed, _playerAnimator->GetFloat("Happiness") < kSeabedHappiness);
}

void Shark::OnCardBought(const Payload& payload) {
    Dispatch().Dispatch(*this, payload.As<StoryCard>());
}

void Shark::StoryBegin() {
    StoryBase::StoryBegin();
    // Later visits skip the cinematic and set up directly the state it leads to: shark idling,
    // landlady lying down, player at the begging point, idle camera.
    if (steps::FirstVisit()) {
        StartRoutine(Intro());
        return;
    }
    _sharkHandler.PlayAnimation(SharkAnimation::Idle, true);
    if (_landladyHelper) _landladyHelper->LayDownOnBeach();
    steps::Place(_pointBeg);
    SetCamera(Cameras::Idle);
    steps::Story(false);
}

engine::Routine Shark::Intro() {
    SetCamera(Cameras::Intro);
    steps::Story(true);
    steps::Face(FaceActivity::ConfusedMiddle);
    steps::Place(_pointBeg);
    _sharkHandler.PlayAnimation(SharkAnimation::Intro, true);
    if (_landladyHelper) _landladyHelper->LayDownOnBeach_LookToPlayer(true);
    co_await Wait{3.0f};
    _sharkHandler.PlayAnimation(SharkAnimation::Idle, true);
    if (_landladyHelper) _landladyHelper->LayDownOnBeach();
    SetCamera(Cameras::Idle);
    co_await GoToBeg();
    // Marked after the camera work and the return to begging, so an intro stopped before this
    // point leaves the entry unmarked.
    SetIsCinematicEntryPassed(true);
    steps::Balloon(TalkingOwner::LandladyGirl, "LOOK OUT! A SHARK!", "landladyShark", 1.0f, 0.0f);
    co_await Wait{1.5f};
    steps::Balloon(TalkingOwner::Player, "DON'T WORRY I'LL SAVE YOU!", "playerSaveYou", 1.0f, 0.0f);
}

engine::Routine Shark::Dive() {
    steps::Show(_lifesaverDuck, false);
    // An enabled agent could hold the player at the navigation surface while the tween lowers him.
    // It is left off afterwards, since Emerge and the outro also move the player by tweens.
    if (_playerAgent) _playerAgent->SetEnabled(false);
    steps::Turn(_player, {0.0f, 45.0f, 0.0f}, 1.0f);
    SetCamera(Cameras::Undersea);
    // The depth is measured from the begging point, not from the player's current height, so
    // repeated dives don't add up. A point at y = 1 gives -1. The routine returns after 0.75 s,
    // with the 1.5 s descent still under way.
    if (_pointBeg) MoveToHeight(_player, _pointBeg->position().y - 2.0f, 1.5f);
    co_await Wait{0.25f};
    if (_particleBubbleBlast) _particleBubbleBlast->Play();
    if (_particleBubbleBreathe) _particleBubbleBreathe->Play();
    co_await Wait{0.5f};
    _seaHandler.TransitionToSea();
}

engine::Routine Shark::Emerge() {
    if (_particleBubbleBreathe) _particleBubbleBreathe->Stop(true);
    SetCamera(Cameras::Idle);
    steps::Animate(BeachShark_SwimUp);
    if (_pointBeg) MoveToHeight(_player, _pointBeg->position().y, 1.0f);
    // The rise takes this same second, so the sea disappears once the player is up and not while
    // he is still under water.
    co_await Wait{1.0f};
    _seaHandler.CloseSea();
    steps::Animate(BeachShark_SwimIdle);
    steps::Show(_lifesaverDuck, true);
}

engine::Routine Shark::PunchTheShark() {
    steps::Story(true);
    co_await Wait{1.0f};
    steps::Show(_boxingGlovesL, true);
    steps::Show(_boxingGlovesR, true);
    steps::Animate(BeachShark_BoxIdle);
    co_await Dive();
    SetCamera(Cameras::Undersea_SideLook);
    co_await _sharkHandler.ComeInFrontOfPlayer(_player, 0.2f, 5.0f);
    // Started, not awaited, so the punch plays during the lunge. The shark is closest after 1 s,
    // which is when the punch particles fire below.
    StartRoutine(_sharkHandler.ChargeToPlayer(_player));
    _sharkHandler.PlayAnimation(SharkAnimation::GetHit, true);
    steps::Animate(BeachShark_PunchShark);
    // glm takes w first, so this is the identity rotation: the player faces world +z, the side
    // from which the shark came.
    if (_player)
        engine::Tweens::RotateQuaternion(*_player, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), 0.1f);
    co_await Wait{1.0f};
    if (_particlePunch) _particlePunch->Play(true);
    steps::Animate(BeachShark_WinPose1);
    co_await Wait{2.0f};
    co_await Emerge();
    steps::Show(_boxingGlovesL, false);
    steps::Show(_boxingGlovesR, false);
    StartRoutine(CardCompleted());
}

engine::Routine Shark::UseSnorkel() {
    steps::Story(true);
    co_await Wait{1.0f};
    // Runs beside the scene: the snorkel appears at once, and the routine's own one-second wait
    // doesn't delay the dive.
    StartRoutine(_cardHelperSnorkel.OnBought());
    steps::Animate(BeachShark_Snorkel);
    co_await Dive();
    co_await Wait{3.5f};
    co_await Emerge();
    StartRoutine(CardCompleted());
}

engine::Routine Shark::HitTheSharkUsingBat() {
    steps::Story(true);
    co_await Wait{1.0f};
    steps::Show(_baseballBat, true);
    steps::Animate(BeachShark_BatIdle);
    co_await Dive();
    SetCamera(Cameras::Undersea_SideLook);
    co_await _sharkHandler.ComeInFrontOfPlayer(_player, -0.25f, 1.2f);
    _sharkHandler.PlayAnimation(SharkAnimation::EatBat, true);
    steps::Animate(BeachShark_BatAttack);
    co_await Wait{1.25f};
    // The bat in the hand is swapped for the one in the shark's mouth in the same step, so it
    // seems to be bitten away.
    steps::Show(_baseballBat, false);
    _sharkHandler.SetActiveBatInsideMouth(true);
    co_await Wait{2.3f};
    StartRoutine(_sharkHandler.CrashBatInsideMouth());
    co_await Wait{1.0f};
    steps::Animate(BeachShark_SwimIdle);
    _sharkHandler.SetActiveBatInsideMouth(false);
    co_await Wait{1.0f};
    co_await Emerge();
    StartRoutine(CardCompleted());
}

engine::Routine Shark::TryToEscapeByPlayingFetchWithShark() {
    steps::Story(true);
    co_await Wait{1.0f};
    steps::Show(_sausage, true);
    steps::Turn(_player, {0.0f, 45.0f, 0.0f}, 1.0f);
    co_await Wait{0.5f};
    steps::Animate(BeachShark_Wave);
    co_await Wait{2.0f};
    co_await _sharkHandler.ComeInFrontOfPlayer(_player, 0.0f, 1.2f);
    steps::Animate(BeachShark_ThrowMeat);
    co_await Wait{1.5f};
    const glm::vec3 target = steps::PositionOf(_player) + glm::vec3(0.0f, 0.0f, 10.0f);
    if (_sausageTrail) _sausageTrail->SetEnabled(true);
    if (_sausage) {
        engine::Transform& sausage = _sausage->transform();
        // Detached with its world position kept, so the thrown sausage no longer follows its
        // former parent.
        sausage.SetParent(nullptr, true);
        engine::Tweens::Jump(sausage, target, 2.0f, 1, 4.0f);
        // At least two full turns. FastBeyond360 is needed because a plain rotation would take the
        // short way and lose the whole turns.
        const float spin = static_cast<float>(engine::Random::Range(720, 1000));
        engine::Tweens::Rotate(sausage, {spin, 0.0f, 0.0f}, 4.0f,
                               engine::RotateMode::FastBeyond360);
    }
    _sharkHandler.ChaseMeat(target);
    co_await Wait{2.0f};
    steps::Balloon(TalkingOwner::Player, "THAT WAS CLOSE!", "playerBeach2", 1.0f, 0.0f);
    // With the 2 s before the balloon this makes 4 s, so the sausage is hidden as it lands and the
    // shark arrives.
    co_await Wait{2.0f};
    steps::Show(_sausage, false);
    if (_sausageTrail) _sausageTrail->SetEnabled(false);
    co_await Emerge();
    StartRoutine(CardCompleted());
    // Spoken just when the chapter goes on; if this card completed it, the outro has the talking.
    if (!isCompleted)
        steps::Balloon(TalkingOwner::Player, "IT DIDN'T WORK!", "foolTheShark", 1.0f, 0.0f);
}

engine::Routine Shark::CardCompleted() {
    if (!isCompleted) {
        _sharkHandler.PlayAnimation(SharkAnimation::Idle, true);
        co_await GoToBeg();
        co_return;
    }
    // Idle without movement stops the running tweens first. It has to come before Run, as the
    // other order would cancel the escape.
    _sharkHandler.PlayAnimation(SharkAnimation::Idle, false);
    if (_player) _sharkHandler.Run(_player->position() + glm::vec3(0.0f, 0.0f, 30.0f));
    steps::Story(false);
}

// Afloat at the begging point already: begging again without a walk.
engine::Routine Shark::GoToBeg() {
    co_await Wait{0.1f};
    steps::BackToBegging();
}

void Shark::CardsCompleted(const Payload& payload) {
    StoryBase::CardsCompleted(payload);
    // Runs beside the last card's routine; the delay taken from the payload lengthens the outro's
    // opening gate.
    StartRoutine(Outro(CardDelay(payload)));
}

engine::Routine Shark::Outro(float delay) {
    // Holds the story flag like every other outro, so the board and begging rest during it.
    co_await steps::OutroGate(0.1f + delay);
    const glm::vec3 away = steps::PositionOf(_pointBeg) + glm::vec3(0.0f, 0.0f, -10.0f);
    co_await Wait{0.5f};
    // With the begging point at z = 0, away is z = -10 and the look target z = +10, so the player
    // faces back over the scene while he later drifts off backwards.
    if (_player) _player->LookAt(away + glm::vec3(0.0f, 0.0f, 20.0f));
    co_await Wait{2.5f};
    steps::CloseUp(_landlady, {0.0f, 0.25f, 0.0f}, 45.0f, 1.5f, 0.0f);
    steps::Balloon(TalkingOwner::LandladyGirl, "THANKS!", "landLadyThanksShort", 1.5f, 0.5f);
    co_await Wait{2.0f};
    // Switched off before the tween below, so the agent doesn't compete with it for her position.
    if (_landladyHelper && _landladyHelper->_agentLandlady)
        _landladyHelper->_agentLandlady->SetEnabled(false);
    // Parented with its world position kept, so the seabed figure travels along with her.
    if (_landladySeabed && _landlady) _landladySeabed->transform().SetParent(_landlady.Get(), true);
    if (_landlady) engine::Tweens::Move(*_landlady, away + glm::vec3(-3.0f, 0.0f, 0.0f), 10.0f);
    if (_player) engine::Tweens::Move(*_player, away, 10.0f);
    steps::Fade(4.0f);
    // The story ends 2 s into the fade and the 10 s drifts, so neither is meant to finish here.
    co_await Wait{2.0f};
    // Forgets the purchase before the chapter ends, so the next play begins without the snorkel.
    _cardHelperSnorkel.ClearPrefs();
    StoryEnd(false);
}

}  // namespace game
