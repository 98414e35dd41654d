/*
 * Runs the beach chapter as a set of coroutines driven by bought cards. A StoryCardBought event
 * goes through a static table to the member routine for that card, which plays its cutscene, sets
 * a bought flag on a card helper and finishes in CardCompleted, which brings the player back to
 * the start point. OnStart clears or settles those flags first and then lets the helpers set up
 * the scene from them, so that order must stay. The gangster helper has no card of its own: its
 * flag records that the sunscreen scene has been played, and it decides where the landlady is
 * placed. The outro clears the helpers before it ends the story.
 */
#include "game/chapters/beach/Story_Beach.h"

#include "engine/animation/Animator.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/chapters/kit/CameraSet.h"
#include "game/chapters/kit/CardDispatch.h"
#include "game/chapters/kit/ChapterFlags.h"
#include "game/chapters/kit/ChapterSteps.h"
#include "game/framework/Events.h"
#include "game/framework/TweenExtensions.h"
#include "game/shell/GameSound.h"
#include "game/shell/VignetteHandler.h"
#include "game/story/CharacterBlendAnimationManager.h"

#include <array>

namespace game {

using engine::Wait;
using enum CharacterAnimationSituation;

namespace {

// The table is a function static, built at the first purchase and then shared. Its entries are
// member pointers, and the chapter instance is supplied at the call in OnCardBought. A new beach
// card needs an entry here as well as its routine.
const CardDispatch<Story_Beach, StoryCard>& Dispatch() {
    static const CardDispatch<Story_Beach, StoryCard> kDispatch{
        {{StoryCard::Beach_PutOnSunscreenToLandlady, &Story_Beach::PutOnSunscreenToLandlady},
         {StoryCard::Beach_BuySearing, &Story_Beach::BuySearing},
         {StoryCard::Beach_BuySunbedAndUmbrella, &Story_Beach::BuySunbedAndUmbrella},
         {StoryCard::Beach_BuyKingsRing, &Story_Beach::BuyKingsRing}},
        "Implement new type of beach card!",
        "Card type not defined!"};
    return kDispatch;
}

// Does nothing when the scene has no vignette handler, so callers need no check of their own.
void Vignette(float duration, float delay, glm::vec4 color, float alpha, bool isFlickering,
              float flickeringSpeed) {
    if (VignetteHandler* vignette = VignetteHandler::Instance())
        vignette->Vignette(duration, delay, color, alpha, isFlickering, flickeringSpeed);
}

}  // namespace

// Sand dust --------------------------------------------------------------------------------------

void BeachAnimationEvent_Player::OnFeetBurned(int isLeftFoot) {
    const auto& dust = isLeftFoot == 1 ? _particleSandDustLeft : _particleSandDustRight;
    if (dust) dust->Play();
}

bool BeachAnimationEvent_Player::OnAnimationEvent(std::string_view functionName) {
    // An event without a number counts as 0, which selects the right foot.
    return OnAnimationEvent(functionName, 0);
}

bool BeachAnimationEvent_Player::OnAnimationEvent(std::string_view functionName, int intParameter) {
    // False means the name is not handled here. A known name returns true even if the dust
    // reference is empty and nothing played.
    if (functionName != "OnFeetBurned") return false;
    OnFeetBurned(intParameter);
    return true;
}

// Sunbed and umbrella ----------------------------------------------------------------------------

void Story_Beach::SunbedAndUmbrella::Initialize() {
    // Rebuilds the end state of a purchase without its animation: what OnBought reaches by tweens
    // is set here at once.
    const bool bought = IsBought();
    steps::Show(_sunbed, bought);
    if (_umbrella) {
        // The umbrella stays visible in both states. Blend shape 0 tells them apart: weight 0 is
        // closed, 100 is open.
        _umbrella->gameObject().SetActive(true);
        _umbrella->SetBlendShapeWeight(0, bought ? 100.0f : 0.0f);
    }
    // A duration of 0 applies it at once. Bought gives alpha 0 with no flicker, unbought gives
    // alpha 1 with flicker.
    Vignette(0.0f, 0.0f, _vignetteColorHot, bought ? 0.0f : 1.0f, !bought, 1.0f);
    for (const auto& smoke : _headSmokes) {
        if (!smoke) continue;
        // Clearing also removes puffs already in the air; stopping the emission alone would leave
        // them to fade out.
        if (bought)
            smoke->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
        else
            smoke->Play(true);
    }
}

// The flag goes up before the animation, so IsBought is already true while the umbrella is still
// opening. The hot vignette is not touched here: BuySunbedAndUmbrella replaces it with the cool
// colour.
engine::Routine Story_Beach::SunbedAndUmbrella::OnBought() {
    SetIsBought(true);
    steps::PopIn(_sunbed, 0.0f, 0.5f, 0.0f, 1.2f);
    // The opening sound waits for the tween's end, 0.5 s in, well inside the one second this
    // routine lasts.
    if (_umbrella)
        TweenExtensions::DOBlendShape(*_umbrella, 0, 100.0f, 0.5f).OnComplete([] {
            GameSound::Play(SoundName::UmbrellaOpened, 1.0f);
        });
    for (const auto& smoke : _headSmokes)
        if (smoke) smoke->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    co_await Wait{1.0f};
}

// Rings ------------------------------------------------------------------------------------------

void Story_Beach::Searing::Initialize() {
    steps::Show(_playerSearing, IsBought());
}

// BuySearing awaits this routine, so the two seconds at the end also hold its close-up on the
// player before the card completes.
engine::Routine Story_Beach::Searing::OnBought() {
    SetIsBought(true);
    steps::PopIn(_playerSearing, 0.0f, 1.0f, 1.0f, 1.2f);
    co_await Wait{2.0f};
}

// The outro turns the player to these angles once he has reached the ring's side. Without a
// lifesaver object the result is zero rotation.
glm::vec3 Story_Beach::KingsLifesaver::SitRotation() const {
    return _kingsLifesaver ? _kingsLifesaver->transform().eulerAngles() : glm::vec3(0.0f);
}

// OnStart calls this before Initialize, so the ring is already at the swim point when it is shown.
void Story_Beach::KingsLifesaver::MoveKingsLifesaver(glm::vec3 position) {
    if (_kingsLifesaver) _kingsLifesaver->transform().SetPosition(position);
}

void Story_Beach::KingsLifesaver::Initialize() {
    steps::Show(_kingsLifesaver, IsBought());
    if (_kingsLifesaver) _kingsLifesaver->transform().SetLocalScale(glm::vec3(1.0f));
}

engine::Routine Story_Beach::KingsLifesaver::OnBought() {
    SetIsBought(true);
    steps::PopIn(_kingsLifesaver, 0.0f, 1.0f, 1.0f, 1.2f);
    co_await Wait{2.0f};
}

// Gangsters --------------------------------------------------------------------------------------

void Story_Beach::GangstersHandler::Initialize() {
    // Bought means that the chase has already happened, so the gang is hidden. Otherwise they wait
    // in their idle animations.
    if (IsBought())
        DisableGangsters();
    else
        PlayAnimationForNormalGangsters("Idle v", 3);
}

// Records the flag and nothing more; the chase is a separate routine. The co_return is what makes
// this body a coroutine, as the override's return type requires.
engine::Routine Story_Beach::GangstersHandler::OnBought() {
    SetIsBought(true);
    co_return;
}

// A borrowed pointer, null when there is no big gangster. ChasePlayer asks for it again on each
// pass, so losing him in mid-chase ends the loop.
engine::Transform* Story_Beach::GangstersHandler::transform() const {
    return _animBigGangster ? &_animBigGangster->transform() : nullptr;
}

// Works through the agents rather than the animators, so hiding a gangster depends on his agent
// being in the list.
void Story_Beach::GangstersHandler::DisableGangsters() {
    for (const auto& agent : _agentsGangsters) {
        if (!agent) continue;
        agent->SetEnabled(false);
        agent->gameObject().SetActive(false);
    }
}

// Spreads the animation variants over the gang by position in the list. With 3 variations the
// suffixes run 1, 2, 3, 0, 1 and so on, so the animator needs states numbered from 0 to 3 for the
// prefix.
void Story_Beach::GangstersHandler::PlayAnimationForNormalGangsters(
    const std::string& animationPrefix, int numRunAnimationVariation) {
    int k = 0;
    for (const auto& animator : _animNormalGangsters) {
        // Counted before the null check, so an empty slot uses up its number and the others keep
        // theirs.
        ++k;
        // The random blend time keeps the gang from changing animation in unison.
        const float transition = engine::Random::Range(0.025f, 0.075f);
        if (animator)
            animator->CrossFade(
                animationPrefix + std::to_string(k % (numRunAnimationVariation + 1)), transition);
    }
}

engine::Routine Story_Beach::GangstersHandler::ChasePlayer(
    engine::Ref<engine::Transform> escapePoint) {
    if (!escapePoint) co_return;
    // Copied once, so the goal stays fixed for the whole chase even if the point later moves or is
    // destroyed.
    const glm::vec3 escape = escapePoint->position();
    if (_animBigGangster)
        _animBigGangster->CrossFade(engine::Random::Value() > 0.5f ? "Run v1" : "Run v2", 0.05f);
    PlayAnimationForNormalGangsters("Run v", 3);
    // The first agent leads and the others follow him. Without a leader nobody would head for the
    // escape point, so the gang is hidden at once instead of waiting for the time limit.
    if (_agentsGangsters.empty() || !_agentsGangsters.front()) {
        engine::Log::Warning("Beach: no gangster agent to chase the player: the chase is over");
        DisableGangsters();
        co_return;
    }
    _agentsGangsters.front()->SetDestination(escape);
    co_await Wait{1.0f};
    // Starts at 1 because the second just waited counts towards the limit; the loop itself can
    // therefore run for about nine seconds.
    float waited = 1.0f;
    // Arrival is measured on the big gangster's animator, while the movement comes from the first
    // agent. The two have to belong to the same character.
    while (transform() && glm::distance(transform()->position(), escape) > 1.0f) {
        if (waited >= kChaseTimeLimit) {
            engine::Log::Warning("Beach: the gangsters did not reach the escape point in {} s",
                                 kChaseTimeLimit);
            break;
        }
        // Starts at 1 because the leader already has his goal. Each follower is sent to where the
        // one before him stands now: agent 1 to agent 0, agent 2 to agent 1. Their targets move,
        // so they are set again every frame.
        for (std::size_t i = 1; i < _agentsGangsters.size(); ++i)
            if (_agentsGangsters[i] && _agentsGangsters[i - 1])
                _agentsGangsters[i]->SetDestination(
                    _agentsGangsters[i - 1]->transform().position());
        co_await engine::NextFrame();
        waited += engine::Time::deltaTime();
    }
    // Arrival, the time limit and a vanished big gangster all come through here, so the gang never
    // outlasts the chase.
    DisableGangsters();
}

// Chapter ----------------------------------------------------------------------------------------

glm::vec3 Story_Beach::PointPlayerSwim() const {
    // One unit along x from the landlady's place in the sea: a point at (4, 0, 9) gives (5, 0, 9).
    // The ring's position, the outro run and the splash share this value, so they move together if
    // it changes.
    const glm::vec3 sea = _pointBeachLandlady ? _pointBeachLandlady->position() : glm::vec3(0.0f);
    return sea + glm::vec3(1.0f, 0.0f, 0.0f);
}

// Either item is enough to skip the failed swim at the end of the sunscreen scene.
bool Story_Beach::IsAnyLifesaverBought() const {
    return _cardHelperKingsLifesaver.IsBought() || _cardHelperSearing.IsBought();
}

void Story_Beach::SetCamera(Cameras camera) const {
    // Built anew on each call, so it works with the camera references as they are at that moment.
    CameraSet{{Cameras::Intro, _cameraIntro},
              {Cameras::Outro, _cameraOutro},
              {Cameras::Idle, _cameraIdle},
              {Cameras::Sunbed, _cameraSunbed},
              {Cameras::CloseUpPlayer, _cameraSunbedCloseUp},
              {Cameras::PutOnSunscreenToGirl, _cameraPutOnSunscreenToGirl},
              {Cameras::INeedLifeSaver, _cameraINeedLifesaver}}
        .SetCamera(camera);
}

void Story_Beach::OnEnable() {
    AddEvent<&Story_Beach::OnCardBought>(EventName::StoryCardBought);
    StoryBase::OnEnable();
}

// Pointers to members of this chapter, so they must not outlive it. A helper missing from this
// list would be passed over both at the fresh start and at the end of the outro.
std::array<CardHelper*, 4> Story_Beach::Helpers() {
    return {&_cardHelperSearing, &_cardHelperKingsLifesaver, &_cardHelperGangstersHandler,
            &_cardHelperSunbedAndUmbrella};
}

void Story_Beach::OnStart() {
    // No progress means a fresh run, so earlier purchases are cleared; otherwise they are settled.
    // This has to come before the Initialize calls below, which build the scene from the flags.
    if (ProgressCount() == 0)
        ChapterFlags::ClearHelpers(Helpers());
    else
        ChapterFlags::SettleHelpers(Helpers());
    StoryBase::OnStart();
    // The obstacle is needed only during the sunscreen scene, which switches it on and off again.
    if (_sunbedNavMeshObstacle) _sunbedNavMeshObstacle->SetEnabled(false);
    // Once the sunscreen scene has been played the landlady belongs in the sea. Passing false
    // leaves the player where he is.
    if (_cardHelperGangstersHandler.IsBought())
        TeleportCharactersToTheOutro(false);
    else if (_landladyHelper)
        _landladyHelper->LayDownOnBeach();
    _cardHelperSearing.Initialize();
    _cardHelperKingsLifesaver.MoveKingsLifesaver(PointPlayerSwim());
    _cardHelperKingsLifesaver.Initialize();
    _cardHelperGangstersHandler.Initialize();
    _cardHelperSunbedAndUmbrella.Initialize();
    if (MysteriousManController* man = _mystManSpawner.Spawn())
        man->PlayAnim(MysteriousAnims::ReadNews, 0.0f);
}

void Story_Beach::OnCardBought(const Payload& payload) {
    // The payload must hold a StoryCard, since that value picks the routine.
    Dispatch().Dispatch(*this, payload.As<StoryCard>());
}

void Story_Beach::StoryBegin() {
    StoryBase::StoryBegin();
    // The intro sets up place, camera and story mode itself, so the steps below are for later
    // visits.
    if (steps::FirstVisit()) {
        StartRoutine(Intro());
        return;
    }
    steps::Place(_pointBeg);
    SetCamera(Cameras::Idle);
    steps::Story(false);
}

engine::Routine Story_Beach::Intro() {
    SetCamera(Cameras::Intro);
    steps::Story(true);
    steps::Face(FaceActivity::SadSoft);
    steps::Place(_pointBeg);
    steps::Animate(FootBurn);
    steps::Balloon(TalkingOwner::Player, "TOO HOT!", "playerBeach1", 2.0f, 1.0f);
    if (_landladyHelper) _landladyHelper->LayDownOnBeach_LookToPlayer(false);
    InvokeEvent(EventName::Sweat, 3.0f);
    co_await Wait{3.0f};
    steps::SetCharacterTrigger("Reset");
    if (_landladyHelper) _landladyHelper->LayDownOnBeach();
    SetCamera(Cameras::Idle);
    co_await GoToBeg();
    // Marked last, after the walk to the start point, so the entry does not count as passed while
    // the intro is still running.
    SetIsCinematicEntryPassed(true);
}

// The longest scene: sunscreen, the gangsters' arrival, the chase, and then the invitation to
// swim. Marking the gangsters as bought at the start also fixes the landlady's place for later
// loads, because OnStart reads that flag.
engine::Routine Story_Beach::PutOnSunscreenToLandlady() {
    if (_sunbedNavMeshObstacle) _sunbedNavMeshObstacle->SetEnabled(true);
    steps::Story(true);
    StartRoutine(_cardHelperGangstersHandler.OnBought());
    if (_landladyHelper) _landladyHelper->LayDownOnBeach_LookToPlayer(false);
    // Awaited, so the turn and the rubbing animation start beside her and not on the way.
    if (_pointNearLandlady) co_await MovePlayerTo(_pointNearLandlady->position());

    if (_landlady) steps::LookAt(_player, _landlady->position(), 0.5f);
    steps::Animate(BeachPutOnSunscreenToLandlady);
    steps::CloseUp(_player, glm::vec3(0.0f), 45.0f, 1.0f, 0.5f);
    if (_landladyHelper) _landladyHelper->LayDownOnBeach_Sunscreen();
    steps::Show(_sunscreenTube, true);
    co_await Wait{0.5f};

    if (_particleSunscreen) _particleSunscreen->Play(true);
    co_await Wait{1.0f};

    steps::Balloon(TalkingOwner::Gangster, "NOT SO FAST!", "gangsterBeach1", 1.5f, 0.5f);
    steps::CloseUp(_cardHelperGangstersHandler.transform(), glm::vec3(0.0f), 45.0f, 1.5f, 1.0f);
    co_await Wait{2.5f};

    if (_landladyHelper) _landladyHelper->LayDownOnBeach();
    steps::Show(_sunscreenTube, false);
    // Unlike the head smoke, particles already released may live out their time here.
    if (_particleSunscreen)
        _particleSunscreen->Stop(true, engine::ParticleSystemStopBehavior::StopEmitting);
    steps::SetCharacterTrigger("StartToEscape");
    co_await Wait{0.25f};

    // Not awaited: the player has to run while the gang chases him. The scene goes on when
    // ChasePlayer returns, and then he walks back to the start.
    steps::Walk(_pointEscape);
    co_await _cardHelperGangstersHandler.ChasePlayer(_pointEscape);
    if (_pointBeg) co_await MovePlayerTo(_pointBeg->position());

    if (_sunbedNavMeshObstacle) _sunbedNavMeshObstacle->SetEnabled(false);
    steps::Animate(LookCamera);
    steps::Animate(WipeBrow);
    steps::Balloon(TalkingOwner::Player, "THAT WAS CLOSE!", "playerBeach2", 1.0f, 0.0f);
    co_await Wait{1.25f};

    steps::CloseUp(_landlady, glm::vec3(0.0f), 30.0f, 1.0f, 1.0f);
    steps::Balloon(TalkingOwner::LandladyGirl, "LET'S GO SWIMMING!", "landLadyBeach1", 2.0f, 0.0f);
    if (_landladyHelper) _landladyHelper->LayDownOnBeach_LookToPlayer(false);
    co_await Wait{2.0f};

    // Awaited, so the card does not complete until the failed swim has been shown and the player
    // is back.
    if (!IsAnyLifesaverBought()) co_await TryToSwimWithoutAnyLifesaver();
    StartRoutine(CardCompleted());
}

// Shows the player at the sea without a ring and then puts him back at the start. The landlady is
// not moved back, which matches where OnStart places her on a later load.
engine::Routine Story_Beach::TryToSwimWithoutAnyLifesaver() {
    steps::Fade(1.0f);
    // Half the length of the fade, so the cut to the sea falls at its midpoint. The other fades in
    // this chapter pair with their waits in the same way, such as 3 s with 1.5 s.
    co_await Wait{0.5f};
    SetCamera(Cameras::Outro);
    TeleportCharactersToTheOutro(true);
    co_await Wait{1.0f};
    if (_player && _landlady) {
        // Her x and z with his own height keep the look level; her real height could tilt him up
        // or down.
        const glm::vec3 at{_landlady->position().x, _player->position().y, _landlady->position().z};
        _player->LookAt(at);
    }
    SetCamera(Cameras::INeedLifeSaver);
    steps::Balloon(TalkingOwner::Player, "I NEED A LIFESAVER!", "playerBeach3", 2.0f, 0.0f);
    co_await Wait{2.0f};
    steps::Fade(1.0f);
    co_await Wait{0.5f};
    SetCamera(Cameras::Idle);
    if (_player && _pointBeg) _player->SetPosition(_pointBeg->position());
    steps::Animate(LookCamera);
}

// Used by OnStart, the failed swim and the outro. It sets fixed poses rather than offsets, so
// calling it again gives the same result.
void Story_Beach::TeleportCharactersToTheOutro(bool movePlayer) {
    if (movePlayer && _player && _pointBeachPlayer)
        _player->SetPositionAndRotation(_pointBeachPlayer->position(),
                                        _pointBeachPlayer->rotation());
    if (_landlady && _pointBeachLandlady)
        _landlady->SetPositionAndRotation(_pointBeachLandlady->position(),
                                          _pointBeachLandlady->rotation());
    if (_landladyHelper) _landladyHelper->LayDownOnSea();
    if (_seabed) {
        _seabed->SetLocalScale(glm::vec3(0.646f));
        _seabed->SetLocalPosition({0.631f, 0.17f, 16.291f});
        _seabed->SetLocalEulerAngles({-3.72f, 117.14f, 0.0f});
    }
}

engine::Routine Story_Beach::BuySunbedAndUmbrella() {
    steps::Story(true);
    SetCamera(Cameras::Sunbed);
    co_await Wait{1.2f};
    // Started without waiting, so the sunbed and umbrella appear while the player is still walking
    // up.
    StartRoutine(_cardHelperSunbedAndUmbrella.OnBought());
    if (_pointNearSunbed) co_await MovePlayerTo(_pointNearSunbed->position());

    SetCamera(Cameras::CloseUpPlayer);
    steps::Animate(BeachStandToSit);
    // The walk and the turn run side by side, so he is turning into the sunbed's direction as he
    // reaches it.
    steps::Walk(_pointSunbed);
    if (_pointSunbed) steps::Turn(_player, _pointSunbed->eulerAngles(), 1.0f);
    steps::Face(FaceActivity::HappySoft);
    // Fades the cool colour in over two seconds in place of the red flicker. The call after the
    // five-second rest fades it out again.
    Vignette(2.0f, 0.0f, _vignetteColorCool, 1.0f, false, 1.0f);
    co_await Wait{5.0f};

    Vignette(1.0f, 0.0f, _vignetteColorCool, 0.0f, false, 1.0f);
    steps::Animate(BeachSitToStand);
    if (_player)
        engine::Tweens::Rotate(*_player, {0.0f, 70.0f, 0.0f}, 1.0f).SetEase(engine::Ease::Linear);
    if (_pointNearSunbed) co_await MovePlayerTo(_pointNearSunbed->position());
    co_await Wait{1.0f};

    SetCamera(Cameras::Idle);
    StartRoutine(CardCompleted());
}

engine::Routine Story_Beach::BuySearing() {
    steps::Story(true);
    steps::CloseUp(_player, {0.0f, 1.0f, 0.0f}, 40.0f, 1.0f, 1.0f);
    steps::Animate(LookWearing);
    co_await _cardHelperSearing.OnBought();
    co_await CardCompleted();
}

// The ring floats at the swim point, out at sea, so the purchase is shown through the outro camera
// between two fades.
engine::Routine Story_Beach::BuyKingsRing() {
    steps::Story(true);
    steps::Fade(1.0f);
    co_await Wait{0.5f};
    SetCamera(Cameras::Outro);
    co_await _cardHelperKingsLifesaver.OnBought();
    steps::Fade(1.0f);
    co_await Wait{0.5f};
    SetCamera(Cameras::Idle);
    StartRoutine(CardCompleted());
}

engine::Routine Story_Beach::CardCompleted() {
    // The lambda keeps a plain pointer to this chapter, so the chapter must stay alive until the
    // returned routine has finished.
    return steps::CardCompleted(*this, [this] { return GoToBeg(); });
}

engine::Routine Story_Beach::GoToBeg() {
    return steps::GoToBeg(*this, _pointBeg);
}

void Story_Beach::CardsCompleted(const Payload& payload) {
    StoryBase::CardsCompleted(payload);
    // The delay carried by the payload is passed on to the outro's gate, on top of its own 0.1 s:
    // a delay of 2 gives 2.1.
    StartRoutine(Outro(CardDelay(payload)));
}

engine::Routine Story_Beach::Outro(float delay) {
    co_await steps::OutroGate(0.1f + delay);
    steps::Fade(3.0f);
    steps::Face(FaceActivity::HappyHard);
    co_await Wait{1.5f};

    SetCamera(Cameras::Outro);
    if (auto* camera = _cameraOutro ? _cameraOutro->GetComponent<engine::VirtualCamera>() : nullptr)
        TweenExtensions::DOFOV(*camera, 35.0f, 5.0f, engine::Ease::InOutSine);
    TeleportCharactersToTheOutro(true);
    steps::Animate(BeachRunToTheSea);
    // With the king's lifesaver the player ends up sitting in the ring, so his rotation is driven
    // by tweens. The agent's own turning is switched off, or it would work against them during the
    // run.
    if (_cardHelperKingsLifesaver.IsBought() && _player) {
        if (auto* agent = _player->gameObject().GetComponent<engine::NavMeshAgent>())
            agent->updateRotation = false;
        engine::Ref<engine::Transform> player = _player;
        const glm::vec3 ring = _cardHelperKingsLifesaver.SitRotation();
        // One second to face the swim point, one of delay, then 0.75 s to take the ring's angles:
        // 2.75 s in all, alongside the run. The callback holds a reference to the player and
        // checks it, since he may be gone by then.
        engine::Tweens::LookAt(*_player, PointPlayerSwim(), 1.0f, engine::AxisConstraint::Y)
            .OnComplete([player, ring] {
                if (player) engine::Tweens::Rotate(*player, ring, 0.75f).SetDelay(1.0f);
            });
        if (engine::Animator* animator = CharacterBlendAnimationManager::CharacterAnimator())
            animator->SetInteger("JumpToSea", 1);
    }
    co_await MovePlayerTo(PointPlayerSwim());

    if (_particleWaterSplash) {
        _particleWaterSplash->transform().SetPosition(PointPlayerSwim());
        _particleWaterSplash->Play();
    }
    co_await Wait{2.0f};
    steps::Fade(3.0f);
    co_await Wait{1.5f};
    // Cleared before StoryEnd, while the chapter and its helpers are still there, so the purchases
    // do not carry over into another run.
    ChapterFlags::ClearHelpers(Helpers());
    StoryEnd(false);
}

}  // namespace game
