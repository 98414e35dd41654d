/*
 * Plays a space chapter in which the player gets past two patrolling guardians and frees the
 * landlady from a pod. A first visit runs the intro, later visits go straight to the begging spot,
 * a bought card is looked up in a table of scene routines, and the completed set leads to the
 * outro and StoryEnd. Scenes are coroutines whose waits are matched by hand to tween lengths, so a
 * changed duration usually needs its wait changed too. Whether a guardian is out lives in saved
 * prefs, which decide who patrols, who is targeted and who is hidden at start.
 */
#include "game/chapters/space/Story_Space_Ep1.h"

#include "engine/animation/Animator.h"
#include "engine/core/EnumName.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "engine/rendering/TrailRenderer.h"
#include "engine/save/PrefsStore.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/Tweens.h"
#include "game/chapters/kit/CameraSet.h"
#include "game/chapters/kit/CardDispatch.h"
#include "game/chapters/kit/ChapterSteps.h"
#include "game/economy/MarketItem.h"
#include "game/framework/Events.h"
#include "game/framework/SaveKeys.h"
#include "game/framework/TweenExtensions.h"
#include "game/story/CharacterBlendAnimationManager.h"
#include "game/story/LandladyHelper.h"
#include "game/story/MysteriousMan.h"
#include "game/story/NavMeshUtility.h"

namespace game {

using engine::Ease;
using engine::Wait;
namespace Tweens = engine::Tweens;
using enum CharacterAnimationSituation;

namespace {

// Height both pods are moved to: the player's in the intro and the landlady's in the outro.
constexpr float kPodDrainedHeight = 0.447f;
// Height at which a character leaving a pod comes to rest, used for the player and later for the
// landlady.
constexpr float kFloorHeight = 0.114f;
constexpr float kBlendShapeFull = 100.0f;

// The table is a function-local static, built on the first call and shared afterwards. A new card
// for this chapter needs a row here that pairs it with its routine.
const CardDispatch<Story_Space_Ep1, StoryCard>& Dispatch() {
    static const CardDispatch<Story_Space_Ep1, StoryCard> kDispatch{
        {{StoryCard::SpaceEp1_ThrowToiletPaper, &Story_Space_Ep1::ThrowToiletPaper},
         {StoryCard::SpaceEp1_DistractGuardians, &Story_Space_Ep1::DistractGuardians},
         {StoryCard::SpaceEp1_BuySpaceWeapon, &Story_Space_Ep1::BuySpaceWeapon}},
        "Implement new type of story card!"};
    return kDispatch;
}

using steps::PositionOf;

void Play(const engine::Ref<engine::ParticleSystem>& particles) {
    if (particles) particles->Play();
}

// Gives a borrowed pointer to the particle system's object, or null, so callers can show, hide or
// move effects like ordinary props.
engine::GameObject* ObjectOf(const engine::Ref<engine::ParticleSystem>& particles) {
    return particles ? &particles->gameObject() : nullptr;
}

// Blend shape 0 from 0 to full and back, linear, three runs.
void PulseBlendShape(const engine::Ref<engine::SkinnedMeshRenderer>& mesh) {
    // A mesh without blend shapes has no index 0 to drive, so it is left alone.
    if (!mesh || mesh->blendShapeCount() == 0) return;
    mesh->SetBlendShapeWeight(0, 0.0f);
    // Three one-second yoyo loops go up, down and up again, so the shape ends at full weight after
    // 3 seconds, not back at 0.
    TweenExtensions::DOBlendShape(*mesh, 0, kBlendShapeFull, 1.0f, Ease::Linear)
        .SetLoops(3, engine::LoopType::Yoyo);
}

}  // namespace

// Guardian ---------------------------------------------------------------------------------------

std::string Story_Space_Ep1::Guardian::IsNeutralizedString() const {
    // The index suffix is added only when KeepGuardianKeysApart has set one: with index 1 the key
    // ends in "_1", and with a negative index the plain name key is used.
    const std::string key = SaveKeys::SpaceGuardian(_name);
    return _keyIndex < 0 ? key : key + "_" + std::to_string(_keyIndex);
}

// A missing key reads as 0, so a guardian counts as active until its flag has been saved as 1.
bool Story_Space_Ep1::Guardian::IsNeutralized() const {
    return engine::PrefsStore::GetInt(IsNeutralizedString(), 0) == 1;
}

void Story_Space_Ep1::Guardian::SetIsNeutralized(bool neutralized) const {
    engine::PrefsStore::SetInt(IsNeutralizedString(), neutralized ? 1 : 0);
}

// Has to run before patrols and scenes: it records the home position that StopPatrol returns to
// and fills the animation table that PlayAnim reads. It also hides a guardian whose saved flag
// says it is out, which is how that state carries over to a later visit.
void Story_Space_Ep1::Guardian::Initialize() {
    if (_name == kNoName) engine::Log::Error("Don't forget to change name of guard.");
    if (!Transform) return;
    _posPatrolStart = Transform->position();
    _anim = Transform->gameObject().GetComponent<engine::Animator>();
    _navMeshUtility = Transform->gameObject().GetComponent<game::NavMeshUtility>();
    // State names are built from the enumerator names, for example "AnimSpace_Guard_Kick".
    // Renaming an enumerator therefore also changes the animator state that is looked up.
    for (GuardAnim anim : engine::EnumValues<GuardAnim>())
        _dictAnimations[anim] = "AnimSpace_Guard_" + engine::EnumToString(anim);
    Transform->gameObject().SetActive(!IsNeutralized());
}

void Story_Space_Ep1::Guardian::ClearPrefs() {
    if (engine::PrefsStore::HasKey(IsNeutralizedString()))
        engine::PrefsStore::DeleteKey(IsNeutralizedString());
}

// Does nothing when the state is unknown or there is no animator, which is also the case before
// Initialize has run.
void Story_Space_Ep1::Guardian::PlayAnim(GuardAnim anim) {
    const auto state = _dictAnimations.find(anim);
    if (state != _dictAnimations.end() && _anim) _anim->CrossFade(state->second, 0.05f);
}

// Walks between the two ends of the route until stopped or replaced. Each start raises _patrolRun
// and keeps its own number: if run 1 is still waiting when run 2 starts, run 1 sees the counter at
// 2 and leaves, so two loops never steer one guardian.
engine::Routine Story_Space_Ep1::Guardian::StartPatrol() {
    if (IsNeutralized() || !_navMeshUtility) co_return;
    // A later patrol (or a stop) takes over from this one.
    const int run = ++_patrolRun;
    _isPatrolling = true;
    // A coin toss picks which end of the route comes first; after that each finished leg flips the
    // direction.
    _isMovingTowardsEnd = engine::Random::Value() > 0.5f;
    _navMeshUtility->SetIsNavMeshEnabled(true);
    PlayAnim(GuardAnim::Locomotion);
    // Checked after each suspension, since a stop, a newer patrol or the loss of the navigation
    // component can happen while the routine sleeps.
    auto live = [this, run] { return _isPatrolling && run == _patrolRun && _navMeshUtility; };
    while (live()) {
        const glm::vec3 target =
            _isMovingTowardsEnd ? _posPatrolStart : PositionOf(_pointPatrolEnd);
        // Each leg gets its own flag, shared with the callback. The callback can then fire after
        // this routine has ended without touching freed memory, and a late arrival from an old leg
        // cannot end a new one.
        auto arrived = std::make_shared<bool>(false);
        _navMeshUtility->MoveTo(target, [arrived] { *arrived = true; });
        while (!*arrived && live()) co_await engine::NextFrame();
        if (!live()) co_return;
        co_await Wait{2.0f};
        // The guardian may have been stopped during the two-second pause, and going on would send
        // it walking in the middle of a scene.
        if (!live()) co_return;
        _isMovingTowardsEnd = !_isMovingTowardsEnd;
    }
}

// Clears the flag before the early return, so a running patrol loop ends even for a guardian that
// is not in play. Navigation is switched off before the tween starts, otherwise the agent and the
// tween would both move the node. The way home takes 1.5 seconds and is not awaited.
void Story_Space_Ep1::Guardian::StopPatrol() {
    _isPatrolling = false;
    if (!InPlay() || !Transform) return;
    if (_navMeshUtility) _navMeshUtility->SetIsNavMeshEnabled(false);
    Tweens::Move(*Transform, _posPatrolStart, 1.5f);
    steps::LookAt(Transform, _posPatrolStart, 0.5f);
}

// Same order as StopPatrol, but the guardian goes to the far end of its route instead of home.
void Story_Space_Ep1::Guardian::GoToEndPoint() {
    _isPatrolling = false;
    if (!InPlay() || !Transform) return;
    if (_navMeshUtility) _navMeshUtility->SetIsNavMeshEnabled(false);
    const glm::vec3 end = PositionOf(_pointPatrolEnd);
    Tweens::Move(*Transform, end, 1.5f);
    Tweens::LookAt(*Transform, end, 0.5f);
}

// Turns only this guardian. For a mutual quarrel the caller makes the call once in each direction.
void Story_Space_Ep1::Guardian::ArgueWith(const Guardian& other) {
    if (!InPlay() || !Transform) return;
    steps::LookAt(Transform, PositionOf(other.Transform), 0.5f);
    PlayAnim(GuardAnim::Arguing);
}

engine::Routine Story_Space_Ep1::Guardian::ActivateHulkBody() {
    PlayAnim(GuardAnim::PowerUp);
    co_await Wait{0.5f};
    // Checked again because the node may have gone away during the half-second wait.
    if (!Transform) co_return;
    // Local Refs are captured instead of this, so the later body swap does not depend on the
    // Guardian object.
    engine::Ref<engine::GameObject> normal = _normalBody;
    engine::Ref<engine::GameObject> hulk = _hulkBody;
    TweenExtensions::SafePunchScale(*Transform, 1.2f, 1.0f, 0.15f, {}, [normal, hulk] {
        steps::Show(hulk, true);
        steps::Show(normal, false);
    });
}

void Story_Space_Ep1::Guardian::PlayHeartParticles() {
    Play(_heartParticles);
}

void Story_Space_Ep1::Guardian::PlayStarExplosionParticles() {
    Play(_starExplosionParticles);
}

// Writes the saved flag and nothing else; the node stays visible until Initialize or the outro
// hides it.
void Story_Space_Ep1::Guardian::Neutralized() {
    SetIsNeutralized(true);
}

// Chapter ----------------------------------------------------------------------------------------

bool Story_Space_Ep1::IsSneaking() {
    // The sneaking state is kept in the character animator, not in the chapter, so without an
    // animator it reads as false.
    engine::Animator* animator = CharacterBlendAnimationManager::CharacterAnimator();
    return animator && animator->GetBool("IsSneaking");
}

void Story_Space_Ep1::SetIsSneaking(bool sneaking) {
    if (engine::Animator* animator = CharacterBlendAnimationManager::CharacterAnimator())
        animator->SetBool("IsSneaking", sneaking);
}

// Builds the mapping on each call from the scene references, so a camera value used by this
// chapter needs its own row here.
void Story_Space_Ep1::SetCamera(Cameras camera) const {
    CameraSet{{Cameras::Idle, _idleCamera},
              {Cameras::Space, _spaceCamera},
              {Cameras::Intro, _introCamera},
              {Cameras::Guards, _guardsCamera},
              {Cameras::DistractGuards, _distractGuards},
              {Cameras::LandladyPod, _landladyPodCamera},
              {Cameras::LandladyPodClose, _landladyPodCameraClose}}
        .SetCamera(camera);
}

// Remembers the last ordinary outfit the player put on, so DistractGuardians can give it back
// after the alien costume. The costume itself is skipped by its index, since recording it would
// make the scene restore the costume.
void Story_Space_Ep1::SaveLastEquip(const Payload& payload) {
    MarketItem* item = payload.As<MarketItem*>();
    // Without the alien item there is nothing to tell the costume from.
    if (!item || !alienItem || item->index == alienItem->index) return;
    if (item->marketCategory != MarketCategory::Outfit || item->itemType != MarketItemType::Clothes)
        return;
    lastEquippedOutfit = item;
}

// Can be called while patrols are already running: the newer run retires the older one through the
// run counter.
void Story_Space_Ep1::TryStartPatrol() {
    for (Guardian* guardian : {&_guardA, &_guardB})
        if (!guardian->IsNeutralized()) StartRoutine(guardian->StartPatrol());
}

// Guardian A has priority and B is picked only once A is out. Returns null when both are out, so
// callers have to check; the pointer refers to a member of the chapter.
Story_Space_Ep1::Guardian* Story_Space_Ep1::GetActiveGuardian() {
    if (!_guardA.IsNeutralized()) return &_guardA;
    if (!_guardB.IsNeutralized()) return &_guardB;
    return nullptr;
}

void Story_Space_Ep1::ClearFlags() {
    // The batch lives to the end of the function and so covers both deletions.
    engine::PrefsStore::Batch batch;
    _guardA.ClearPrefs();
    _guardB.ClearPrefs();
}

// Two guardians with one name would share one saved flag, and putting one out would remove both.
// Adding an index separates them, giving keys ending in "_0" and "_1". This has to happen before
// any flag is read, written or cleared.
void Story_Space_Ep1::KeepGuardianKeysApart() {
    if (_guardA._name != _guardB._name) return;
    engine::Log::Error("Both guardians are named '{}': their states are saved by index",
                       _guardA._name);
    _guardA.KeyByIndex(0);
    _guardB.KeyByIndex(1);
}

void Story_Space_Ep1::GuardianBalloon(const Guardian& guardian, std::string text) const {
    if (!guardian.InPlay()) return;
    // The speaker is told by address, so pass _guardA or _guardB itself; a copy of guardian A
    // would speak as Alien2.
    const TalkingOwner owner = &guardian == &_guardA ? TalkingOwner::Alien1 : TalkingOwner::Alien2;
    steps::Balloon(owner, std::move(text), "", 1.5f, 1.0f);
}

void Story_Space_Ep1::OnCreate() {
    StoryBase::OnCreate();
    SetIsInSpace(true);
}

void Story_Space_Ep1::OnEnable() {
    AddEvent<&Story_Space_Ep1::OnCardBought>(EventName::StoryCardBought);
    AddEvent<&Story_Space_Ep1::SaveLastEquip>(EventName::ItemEquip);
    StoryBase::OnEnable();
}

void Story_Space_Ep1::InitializeStory() {
    StoryBase::InitializeStory();
}

void Story_Space_Ep1::OnStart() {
    // Order matters in this method: keys are settled first, then old flags are cleared, and only
    // then does Initialize read them to decide who is visible. Patrols come after Initialize,
    // because it stores the home positions before anyone walks.
    KeepGuardianKeysApart();
    // No progress means the chapter starts afresh, so flags left from an earlier run must not hide
    // the guardians.
    if (ProgressCount() == 0) ClearFlags();
    StoryBase::OnStart();
    _guardA.Initialize();
    _guardB.Initialize();
    TryStartPatrol();
    // These props stay hidden until a card scene or the outro shows them.
    for (const engine::Ref<engine::GameObject>& hidden :
         {_toiletPaper, _spaceWeapon, engine::Ref<engine::GameObject>(ObjectOf(_weaponExplosion)),
          engine::Ref<engine::GameObject>(ObjectOf(_weaponProjectile)), _mallet,
          _brokenSpacePodGlassParent})
        steps::Show(hidden, false);
    // Runs without end: each wave ramps to full weight over 4 seconds, then jumps back to its
    // starting weight and ramps again.
    for (const auto& wave : _gravityWaves)
        if (wave && wave->blendShapeCount() > 0)
            TweenExtensions::DOBlendShape(*wave, 0, kBlendShapeFull, 4.0f, Ease::Linear)
                .SetLoops(-1, engine::LoopType::Restart);
}

void Story_Space_Ep1::OnCardBought(const Payload& payload) {
    Dispatch().Dispatch(*this, payload.As<StoryCard>());
}

void Story_Space_Ep1::StoryBegin() {
    StoryBase::StoryBegin();
    if (_landladyHelper) _landladyHelper->CapsuleIdle();
    // The intro ends in GoToBeg itself, so this branch returns; running on would start a second
    // routine moving the player at the same time.
    if (steps::FirstVisit()) {
        StartRoutine(IntroCinematic());
        return;
    }
    steps::Show(_spaceCutscene, false);
    // On a later visit the player is put at the begging point at once, so GoToBeg has no long walk
    // ahead.
    steps::Place(_pointBeg);
    StartRoutine(GoToBeg());
    steps::Story(false);
}

// Intro ------------------------------------------------------------------------------------------

engine::Routine Story_Space_Ep1::IntroCinematic() {
    steps::Story(true);
    steps::Show(_greenLight, false);
    // Navigation stays off while the player is in the pod, because Place, MoveY and SetPosition
    // move the node directly. It comes back on just before the first MovePlayerTo.
    steps::PlayerNavigation(false);
    steps::Place(_pointInCapsule);
    steps::Animate(SpaceEp1_CapsuleIdle);
    // Awaited, so the pod scene starts only once the space cutscene has been hidden.
    co_await SpaceTravelCutscene();

    SetCamera(Cameras::Intro);
    engine::Ref<MysteriousManController> man = _mysteriousManController;
    engine::Ref<engine::Transform> manNode = man ? &man->transform() : nullptr;
    const glm::vec3 button = PositionOf(_redLight);
    // He stops beside the button, not on it: with the light at (2, 1, 3) the goal is (2.5, 1,
    // 2.5).
    if (man) co_await steps::NpcWalk(man->NavMeshUtility, button + glm::vec3(0.5f, 0.0f, -0.5f));
    if (man) man->PlayAnim(MysteriousAnims::PushButton, 0.05f);
    steps::LookAt(manNode, button, 0.5f);
    co_await Wait{2.0f};

    steps::Show(_redLight, false);
    steps::Show(_greenLight, true);
    steps::Turn(manNode, {0.0f, 45.0f, 0.0f}, 1.0f);
    co_await Wait{0.5f};

    if (_spacePodLiquidPlayer) {
        engine::Ref<engine::Transform> liquid = _spacePodLiquidPlayer;
        // The callback holds its own Ref and tests it, since the liquid may be gone by the time
        // the tween ends.
        Tweens::ScaleY(*liquid, 0.0f, 1.5f).OnComplete([liquid] {
            if (liquid) liquid->gameObject().SetActive(false);
        });
    }
    // Slightly longer than the 1.5-second drain, so the liquid is gone before the pod starts to
    // move.
    co_await Wait{1.51f};

    if (_spacePodPlayer) Tweens::MoveY(*_spacePodPlayer, kPodDrainedHeight, 1.0f);
    if (_player) Tweens::MoveY(*_player, kFloorHeight, 1.0f);
    // Started together with the two one-second drops; the wait below follows this longer camera
    // move of 6.6 seconds.
    if (_introCamera) Tweens::MoveX(_introCamera->transform(), 13.5f, 6.6f);
    steps::Animate(SpaceEp1_FallingStep2);
    co_await Wait{6.6f};

    steps::CloseUp(manNode, {0.0f, 1.0f, 0.0f}, 45.0f, 1.5f, 1.0f);
    steps::Balloon(TalkingOwner::MysteriousMan, "DON'T TELL ANYONE! BE CAREFUL!", "spaceEp1MystMan",
                   2.0f, 0.0f);
    co_await Wait{1.0f};

    steps::Animate(SadIdle);
    if (_player && _pointStandUp) _player->SetPosition(_pointStandUp->position());
    co_await Wait{1.5f};
    co_await Wait{0.5f};

    steps::PlayerNavigation(true);
    co_await MovePlayerTo(PositionOf(_pointGotoBeg));
    steps::Fade(0.6f);
    // Half of the 0.6-second fade, so the camera and the player's place change in the middle of
    // it.
    co_await Wait{0.3f};

    SetCamera(Cameras::Idle);
    steps::Place(_pointBeg);
    co_await Wait{0.5f};

    steps::CloseUp(_landlady, {0.0f, 1.0f, 0.0f}, 25.0f, 1.5f, 1.5f);
    co_await Wait{3.0f};
    co_await GoToBeg();
    // Set last, so an intro broken off halfway is not recorded as passed.
    SetIsCinematicEntryPassed(true);
}

engine::Routine Story_Space_Ep1::SpaceTravelCutscene() {
    // Lasts about 2.3 seconds, which is shorter than several of the tweens started here. They are
    // not awaited; the cutscene objects are simply hidden during the fade.
    SetCamera(Cameras::Space);
    if (_spaceCamera) {
        engine::Transform& camera = _spaceCamera->transform();
        // Relative to the current height: a camera at 10 sinks to 6 over two seconds.
        Tweens::MoveY(camera, camera.position().y - 4.0f, 2.0f);
    }
    if (_spaceCutsceneEarth)
        Tweens::LocalRotate(*_spaceCutsceneEarth, {0.0f, -360.0f, 0.0f}, 10.0f,
                            engine::RotateMode::FastBeyond360)
            .SetRelative();
    if (_spaceCutseneSpacePlanet)
        Tweens::LocalRotate(*_spaceCutseneSpacePlanet, {0.0f, 360.0f, 0.0f}, 6.0f,
                            engine::RotateMode::FastBeyond360);
    if (_spaceCutsceneUFO) {
        engine::Transform& ufo = _spaceCutsceneUFO->transform();
        // Starts from zero so that the 360-degree target below is exactly one turn.
        ufo.SetLocalEulerAngles(glm::vec3(0.0f));
        // Fourteen turns of 0.2 seconds make 2.8 seconds of spin, which outlasts the 2.5-second
        // flight.
        Tweens::LocalRotate(ufo, {0.0f, 360.0f, 0.0f}, 0.2f, engine::RotateMode::FastBeyond360)
            .SetEase(Ease::Linear)
            .SetLoops(14, engine::LoopType::Incremental);
        engine::Ref<engine::Transform> ufoNode = &ufo;
        engine::Ref<engine::Transform> lightspeed = _spaceCutsceneLightspeedTransform;
        // The lightspeed effect is not tweened along the path itself; it copies the ship's
        // position on each update and so stays on it whatever the easing does.
        Tweens::Move(ufo, PositionOf(_spaceCutseneSpacePlanet), 2.5f)
            .SetEase(Ease::InSine)
            .OnUpdate([ufoNode, lightspeed] {
                if (ufoNode && lightspeed) lightspeed->SetPosition(ufoNode->position());
            });
        Tweens::Scale(ufo, 0.33f, 2.0f).SetEase(Ease::Linear);
        PulseBlendShape(_spaceCutsceneUFO);
    }
    // Shrinks to a third of its own scale, for example from 3 to 0.99, while the ship above goes
    // to 0.33 whatever its size was.
    if (_spaceCutsceneLightspeedTransform)
        Tweens::Scale(*_spaceCutsceneLightspeedTransform,
                      0.33f * _spaceCutsceneLightspeedTransform->localScale(), 2.0f)
            .SetEase(Ease::InSine);
    PulseBlendShape(_spaceCutsceneLightSpeedEffect);
    co_await Wait{2.0f};
    steps::Fade(0.6f);
    co_await Wait{0.3f};
    steps::Show(_spaceCutscene, false);
}

// Cards ------------------------------------------------------------------------------------------

engine::Routine Story_Space_Ep1::ThrowToiletPaper() {
    // This card puts no guardian out: both are distracted and the active ones go back on patrol at
    // the end.
    steps::Story(true);
    SetIsSneaking(false);
    // Both guardians are sent home and taken off navigation, so the scene can turn and move them
    // by tween.
    _guardA.StopPatrol();
    _guardB.StopPatrol();
    co_await Wait{1.0f};

    // Off until the throw, so the paper draws no trail while the player walks to the spot.
    if (_toiletPaperTrail) _toiletPaperTrail->SetEnabled(false);
    steps::Show(_toiletPaper, true);
    SetCamera(Cameras::Guards);
    steps::Animate(SadIdle);
    co_await MovePlayerTo(PositionOf(_pointShootSpaceWeapon));

    steps::LookAt(_player, PositionOf(_guardA.Transform), 0.25f);
    steps::Animate(SpaceEp1_ToiletPaper);
    co_await Wait{1.0f};

    GuardianBalloon(_guardA, "@_@ ?!?!");
    GuardianBalloon(_guardB, "[?!][O_O][?!]");
    if (_toiletPaperTrail) {
        _toiletPaperTrail->Clear();
        _toiletPaperTrail->SetEnabled(true);
    }
    SetCamera(Cameras::DistractGuards);
    engine::Ref<engine::Transform> paper = _toiletPaper ? &_toiletPaper->transform() : nullptr;
    if (paper) {
        // Detached so that the paper flies in world space and no longer follows its former parent.
        paper->SetParent(nullptr);
        if (_pointShootSpaceWeapon)
            paper->SetPositionAndRotation(_pointShootSpaceWeapon->position(),
                                          _pointShootSpaceWeapon->rotation());
        if (_toiletPaperRotationAnim) _toiletPaperRotationAnim->Play();
        const glm::vec3 guardB = PositionOf(_guardB.Transform);
        // Aims a tenth of the distance past guardian B, plus a fixed offset. With the player at
        // the origin and B at (10, 0, 0), the paper lands at (12, 0.25, 0).
        const glm::vec3 target =
            guardB + 0.1f * (guardB - PositionOf(_player)) + glm::vec3(1.0f, 0.25f, 0.0f);
        // The flight takes 4 seconds, the same as the wait below. On each update the guardians in
        // play turn to the paper, and nothing happens if it has gone.
        Tweens::Move(*paper, target, 4.0f).OnUpdate([this, paper] {
            if (!paper) return;
            for (const Guardian* guardian : {&_guardA, &_guardB})
                if (guardian->InPlay() && guardian->Transform)
                    guardian->Transform->LookAt(paper->position());
        });
    }
    co_await Wait{4.0f};

    // Asked for only now, after the waits. With no active guardian the other branch just pauses
    // before the scene closes.
    if (Guardian* guardian = GetActiveGuardian(); guardian && guardian->Transform) {
        const glm::vec3 at = PositionOf(paper);
        const glm::vec3 toGuardian = guardian->Transform->position() - at;
        const float distance = glm::length(toGuardian);
        // Two nodes in the same place would give a division by zero, so a tiny distance yields a
        // zero direction. Otherwise the guardian stops half a unit short of the paper: approaching
        // from 4 units along x, it ends at 0.5.
        const glm::vec3 side = distance < 1e-5f ? glm::vec3(0.0f) : toGuardian / distance;
        Tweens::Move(*guardian->Transform, at + 0.5f * side, 2.0f);
        co_await Wait{2.0f};

        steps::CloseUp(guardian->Transform, {0.0f, 1.0f, 0.0f}, 35.0f, 1.5f, 0.5f);
        guardian->PlayAnim(GuardAnim::Crouch);
        GuardianBalloon(_guardA, "????");
        GuardianBalloon(_guardB, "????");
        co_await Wait{1.5f};

        guardian->PlayAnim(GuardAnim::CrouchToStand);
        co_await Wait{2.0f};
    } else {
        co_await Wait{2.0f};
    }

    // Restarts patrols by the saved flags, so a guardian already put out stays out.
    TryStartPatrol();
    if (_toiletPaperTrail) _toiletPaperTrail->Clear();
    steps::Show(_toiletPaper, false);
    if (_toiletPaperRotationAnim) _toiletPaperRotationAnim->Kill();
    co_await CardCompleted();
}

engine::Routine Story_Space_Ep1::DistractGuardians() {
    steps::Story(true);
    // Guardian B is out from here on, whatever stops the scene; it still plays its part in it.
    _guardB.Neutralized();
    // Paired with SetOnStage(false) near the end of this scene.
    _guardB.SetOnStage(true);
    SetIsSneaking(false);
    _guardA.StopPatrol();
    _guardB.StopPatrol();
    co_await Wait{1.0f};

    SetCamera(Cameras::DistractGuards);
    // Puts the costume on for the scene; the outfit remembered by SaveLastEquip is put back at the
    // end.
    Events::InvokeEvent(EventName::WearAlienBody);
    if (_idleCamera) steps::LookAt(_player, _idleCamera->transform().position(), 1.0f);
    steps::Animate(SadIdle);
    steps::CloseUp(_player, {0.0f, 0.5f, 0.0f}, 25.0f, 1.5f, 0.5f);
    co_await Wait{2.0f};

    steps::Animate(SpaceEp1_WomenWalk);
    co_await MovePlayerTo(PositionOf(_pointDistract));

    steps::Turn(_player, {0.0f, 60.0f, 0.0f}, 0.25f);
    steps::Animate(SpaceEp1_WomenDance);
    for (Guardian* guardian : {&_guardA, &_guardB}) {
        guardian->PlayHeartParticles();
        steps::LookAt(guardian->Transform, PositionOf(_player), 1.0f);
    }
    co_await Wait{3.0f};

    GuardianBalloon(_guardA, "@!!#!@!");
    GuardianBalloon(_guardB, "@?@!##@!");
    // A turns on B first and B answers 1.5 seconds later, so the quarrel builds up in two steps.
    _guardA.ArgueWith(_guardB);
    co_await Wait{1.5f};
    _guardB.ArgueWith(_guardA);
    co_await Wait{3.0f};
    _guardA.PlayAnim(GuardAnim::Kick);
    // The gap between kick and fall lets the leg reach B before B reacts; the stars follow 0.1
    // seconds later.
    co_await Wait{0.6f};
    _guardB.PlayAnim(GuardAnim::HitDeath);
    co_await Wait{0.1f};
    _guardA.PlayStarExplosionParticles();
    co_await Wait{2.0f};

    steps::Animate(SadWalk);
    co_await CardCompleted();
    _guardB.SetOnStage(false);
    // B's flag was saved at the start of the scene, so B does not walk again; A does if it is
    // still active.
    TryStartPatrol();
    // Null when no outfit has been recorded since the chapter object was created; the clothes are
    // then left as they are.
    if (lastEquippedOutfit) lastEquippedOutfit->Equip(false);
}

engine::Routine Story_Space_Ep1::BuySpaceWeapon() {
    // Chosen once and kept for the whole scene, including the projectile callback. The null test
    // comes before story mode is switched on, so leaving here has nothing to undo.
    Guardian* guardian = GetActiveGuardian();
    if (!guardian) co_return;
    steps::Story(true);
    SetIsSneaking(false);
    co_await Wait{1.0f};

    SetCamera(Cameras::Guards);
    steps::Show(_spaceWeapon, true);
    steps::Animate(SadIdle);
    // Stops only the target; the other guardian, if active, keeps patrolling in the background.
    guardian->StopPatrol();
    co_await MovePlayerTo(PositionOf(_pointShootSpaceWeapon));

    steps::LookAt(_player, PositionOf(guardian->Transform), 0.25f);
    steps::Animate(SpaceEp1_GunAtack);
    Play(_evilLaughParticle);
    co_await Wait{2.5f};

    // Read after the guardian has had time to walk home, and raised by one unit so the shot does
    // not aim at the node's base.
    const glm::vec3 target = PositionOf(guardian->Transform) + glm::vec3(0.0f, 1.0f, 0.0f);
    if (engine::GameObject* projectile = ObjectOf(_weaponProjectile)) {
        // Moved to the weapon while still hidden, so it does not flash up at its old place.
        if (_spaceWeapon) projectile->transform().SetPosition(_spaceWeapon->transform().position());
        projectile->SetActive(true);
        engine::Ref<engine::GameObject> shot = projectile;
        engine::Ref<engine::GameObject> explosion = ObjectOf(_weaponExplosion);
        // The shot flies for 1 second and the wait below lasts 1.5, which leaves half a second for
        // the explosion. The transformation is started as a separate routine because a tween
        // callback cannot co_await.
        Tweens::Move(projectile->transform(), target, 1.0f)
            .OnComplete([this, guardian, shot, explosion, target] {
                steps::CloseUp(guardian->Transform, {0.0f, 0.5f, 0.0f}, 45.0f, 1.5f, 0.0f);
                StartRoutine(guardian->ActivateHulkBody());
                if (explosion) {
                    explosion->transform().SetPosition(target);
                    explosion->SetActive(true);
                }
                steps::Show(shot, false);
            });
    }
    co_await Wait{1.5f};

    steps::Animate(SadIdle);
    co_await Wait{2.0f};

    steps::CloseUp(_player, {0.0f, 0.5f, 0.0f}, 45.0f, 1.5f, 1.0f);
    if (_idleCamera) steps::LookAt(_player, _idleCamera->transform().position(), 0.25f);
    steps::Animate(SadPhysicalExpression);
    co_await Wait{2.5f};

    steps::Show(_spaceWeapon, false);
    // The shot does not change the saved flag, so the transformed guardian goes back on patrol.
    TryStartPatrol();
    steps::Animate(SadIdle);
    co_await CardCompleted();
}

// Not a coroutine itself: it hands on the shared closing routine, with this chapter's GoToBeg as
// the way back to the begging spot.
engine::Routine Story_Space_Ep1::CardCompleted() {
    return steps::CardCompleted(*this, [this] { return GoToBeg(); });
}

// Begging here sneaks against the wall.
engine::Routine Story_Space_Ep1::GoToBeg() {
    SetCamera(Cameras::Idle);
    co_await steps::GoToBeg(*this, _pointBeg);
    // Set after arrival, so the player walks upright and sneaks only at the wall. The card scenes
    // and the outro clear it before they move the player.
    SetIsSneaking(true);
    steps::Animate(SpaceEp1_WallIdle);
}

// Outro ------------------------------------------------------------------------------------------

void Story_Space_Ep1::CardsCompleted(const Payload& payload) {
    StoryBase::CardsCompleted(payload);
    StartRoutine(Outro(CardDelay(payload)));
}

void Story_Space_Ep1::MalletBlow() {
    Play(_malletParticle);
    if (_spacePodLandlady) TweenExtensions::SafePunchScale(*_spacePodLandlady, 1.1f, 1.0f, 0.15f);
}

engine::Routine Story_Space_Ep1::Outro(float delay) {
    // The card's own delay is added to the gate, which holds back the rest of the outro.
    co_await steps::OutroGate(0.1f + delay);
    SetIsSneaking(false);
    // Both walk off while the fade begins; their nodes are switched off during it, before the
    // 1.5-second tween ends.
    _guardA.GoToEndPoint();
    _guardB.GoToEndPoint();
    SetCamera(Cameras::DistractGuards);
    steps::Fade(0.6f);
    co_await Wait{0.3f};

    {
        // Kept in its own block so the batch closes before the next co_await and does not stay
        // open through the rest of the scene.
        engine::PrefsStore::Batch batch;
        _guardA.Neutralized();
        _guardB.Neutralized();
    }
    // Neutralized only saves the flag, so the nodes still have to be hidden here.
    for (const Guardian* guardian : {&_guardA, &_guardB})
        if (guardian->Transform) guardian->Transform->gameObject().SetActive(false);
    steps::Place(_pointDistract);
    co_await Wait{0.5f};

    steps::Animate(SadWalk);
    co_await MovePlayerTo(PositionOf(_pointSmashCapsule));

    SetCamera(Cameras::LandladyPod);
    // A trigger that was set but not used stays armed and could pull the character out of the
    // smashing animation later.
    steps::ResetCharacterTrigger("GoIdle");
    steps::ResetCharacterTrigger("LetsWalk");
    engine::Ref<engine::Transform> pod = _spacePodLandlady;
    // The mallet appears once the pod has finished its one-second move. The blows below are timed
    // from the same moment, the first at 1.5 seconds and the second at 3.
    if (pod)
        Tweens::MoveY(*pod, kPodDrainedHeight, 1.0f).OnComplete([this, pod] {
            steps::Show(_mallet, true);
            steps::LookAt(_player, PositionOf(pod), 1.0f);
            steps::Animate(SpaceEp1_BrokeCapsule);
        });
    co_await Wait{1.5f};
    MalletBlow();
    co_await Wait{1.5f};
    MalletBlow();
    co_await Wait{1.5f};

    Play(_waterSplashUp);
    steps::Show(_brokenSpacePodGlassParent, true);
    // The liquid drains in two stages, to 0.4 now and to 0.02 after the glass breaks. The
    // 1.51-second wait lets this tween finish before the second one takes over the same scale
    // axis.
    if (_spacePodLiquidLandlady) Tweens::ScaleY(*_spacePodLiquidLandlady, 0.4f, 1.5f);
    co_await Wait{1.51f};

    for (const auto& shard : _glassShards) {
        if (!shard) continue;
        // A kinematic body ignores forces, so this comes before the explosion. Clearing both
        // velocities makes the push the sole source of motion, and the random force from 150 to
        // 250 makes the shards fly differently.
        shard->isKinematic = false;
        shard->velocity = glm::vec3(0.0f);
        shard->angularVelocity = glm::vec3(0.0f);
        shard->AddExplosionForce(engine::Random::Range(150.0f, 250.0f), PositionOf(pod), 100.0f);
    }
    Play(_waterSplashDown);
    if (_landlady) {
        // Detached first, so the drop to the floor is hers alone and no parent carries her along.
        _landlady->SetParent(nullptr);
        Tweens::MoveY(*_landlady, kFloorHeight, 1.0f);
    }
    if (_landladyHelper) _landladyHelper->FallFromCapsule();
    steps::Animate(HappyIdle);
    if (_spacePodLiquidLandlady) Tweens::ScaleY(*_spacePodLiquidLandlady, 0.02f, 0.5f);
    co_await Wait{2.5f};

    steps::Show(_brokenSpacePodGlassParent, false);
    steps::Fade(1.0f);
    steps::Show(_mallet, false);
    // Half of the one-second fade, so the cut to the close camera and the new positions fall in
    // its middle.
    co_await Wait{0.5f};

    SetCamera(Cameras::LandladyPodClose);
    if (_landlady && _player) {
        // She is placed one unit along x from the player before either turns, because both LookAt
        // calls read the final positions.
        _landlady->SetPosition(_player->position() + glm::vec3(1.0f, 0.0f, 0.0f));
        _landlady->LookAt(_player->position());
        _player->LookAt(_landlady->position());
    }
    if (_landladyHelper) _landladyHelper->ResetAnimator();
    steps::Balloon(TalkingOwner::LandladyGirl, "THANK YOU! YOU'RE MY HERO!", "spaceEp1Landlady",
                   2.0f, 1.0f);
    co_await Wait{2.5f};

    steps::Face(FaceActivity::HappyHard);
    steps::Balloon(TalkingOwner::Player, "WE NEED TO GO!", "spaceEp1Player", 2.0f, 1.0f);
    co_await Wait{2.0f};

    steps::Animate(SpaceEp1_FinalPose);
    if (_landladyHelper) _landladyHelper->SpaceEp1FinalPose();
    if (_landladyPodCamera) {
        const glm::vec3 camera = _landladyPodCamera->transform().position();
        steps::LookAt(_player, camera, 0.5f);
        steps::LookAt(_landlady, camera, 0.5f);
    }
    steps::Fade(3.0f);
    // StoryEnd comes halfway through the three-second fade, after the last line and pose.
    co_await Wait{1.5f};
    StoryEnd(false);
}

}  // namespace game
