/*
 * Plays the first market chapter as timed routines that mix tweens, navigation and camera cuts.
 * The first visit runs a long intro; a later one sets up the same market directly, with one agent
 * patrolling and the player at the begging point. A bought card arrives as an event and is
 * dispatched to one of three scenes, each of which ends through CardCompleted and the return to
 * begging. The scenes share the left and right agents, the idle camera and the player's
 * navigation, so the state one leaves is the state the next begins with.
 */
#include "game/chapters/market/Story_Market_Ep1.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/chapters/kit/CameraSet.h"
#include "game/chapters/kit/CardDispatch.h"
#include "game/chapters/kit/ChapterFlags.h"
#include "game/chapters/kit/ChapterSteps.h"
#include "game/chapters/market/AgentSteps.h"
#include "game/framework/TweenExtensions.h"
#include "game/story/NavMeshUtility.h"

namespace game {

using engine::Wait;
using steps::PositionOf;
using enum CharacterAnimationSituation;
using Anim = StoryMarketBase::AgentAnims;

namespace {

constexpr glm::vec3 kWorldLeft{-1.0f, 0.0f, 0.0f};
constexpr glm::vec3 kDoorClosed{0.0f, 0.0f, -0.0005f};
constexpr float kDoorTravel = 0.012f;

const CardDispatch<Story_Market_Ep1, StoryCard>& Dispatch() {
    static const CardDispatch<Story_Market_Ep1, StoryCard> kDispatch{
        {{StoryCard::MarketPart1_EatingNoodle, &Story_Market_Ep1::EatNoodle},
         {StoryCard::MarketPart1_Skate, &Story_Market_Ep1::Skate},
         {StoryCard::MarketPart1_WearGlasses, &Story_Market_Ep1::WearGlasses}},
        "Implement new type of story card! Market Part 1"};
    return kDispatch;
}

void SetAgentOn(const engine::Ref<engine::NavMeshAgent>& agent, bool on) {
    if (agent) agent->SetEnabled(on);
}

}  // namespace

void Story_Market_Ep1::SetCamera(Cameras camera) const {
    // The shot names are reused loosely here: Hide is the disguise shot, ThirdPerson the noodle
    // shot and Intro the garbage shot. The set is rebuilt on each call from the current scene
    // references.
    CameraSet{{Cameras::Idle, _idleCamera},           {Cameras::Market, _introMarket},
              {Cameras::Hide, _disguiseCamera},       {Cameras::ThirdPerson, _noodleCamera},
              {Cameras::Intro, _introCameraGarbage},  {Cameras::Wreck, _introCameraUfoWreck},
              {Cameras::Landscape, _introCameraWoods}}
        .SetCamera(camera);
}

void Story_Market_Ep1::SendAgentsInToMarket() {
    // Both the intro and a later visit end up here, so the market starts alike either way. Three
    // agents are put away, and card scenes bring the left and right ones back with ShowAgent; the
    // left section's agent is placed before it patrols.
    AgentLeft().CloseAgent();
    AgentRight().CloseAgent();
    AgentRightSection().CloseAgent();
    AgentLeftSection().RepositionAtMarket();
    AgentLeftSection().StartPatrolling();
}

void Story_Market_Ep1::ClearPrefs() {
    _disguise.ClearPrefs();
}

void Story_Market_Ep1::OnCreate() {
    StoryMarketBase::OnCreate();
    _playerNavMesh = _player ? _player->gameObject().GetComponent<engine::NavMeshAgent>() : nullptr;
    for (SpecialAgent& agent : _specialAgents) agent.Initialize();
}

void Story_Market_Ep1::OnEnable() {
    AddEvent<&Story_Market_Ep1::OnCardBought>(EventName::StoryCardBought);
    StoryMarketBase::OnEnable();
}

void Story_Market_Ep1::OnStart() {
    StoryMarketBase::OnStart();
    CardHelper* const helpers[] = {&_disguise};
    ChapterFlags::FreshStartHelpers(helpers);
    // The props start hidden whatever has been bought; the noodle and skate scenes show them when
    // needed.
    steps::Show(_skate, false);
    steps::Show(_noodle, false);
    steps::Show(_noodleStick, false);
    steps::Show(_noodleSplash, false);
}

void Story_Market_Ep1::OnCardBought(const Payload& payload) {
    Dispatch().Dispatch(*this, payload.As<StoryCard>());
}

void Story_Market_Ep1::StoryBegin() {
    StoryMarketBase::StoryBegin();
    if (steps::FirstVisit()) {
        StartRoutine(IntroCinematic());
        return;
    }
    steps::Show(_introScene, false);
    SendAgentsInToMarket();
    steps::Place(_pointBeg);
    SetCamera(Cameras::Idle);
    steps::Story(false);
}

engine::Routine Story_Market_Ep1::IntroCinematic() {
    SetCamera(Cameras::Landscape);
    steps::Story(true);
    for (SpecialAgent& agent : _specialAgents) {
        agent.PlayAnim(Anim::LookAround);
        // The random gap keeps the agents from turning in step; four of them would take 0.2 to 0.4
        // s.
        co_await Wait{engine::Random::Range(0.05f, 0.1f)};
    }
    co_await Wait{0.1f};

    SetCamera(Cameras::Wreck);
    co_await Wait{3.0f};
    SetCamera(Cameras::Intro);
    co_await Wait{1.0f};

    // The intro moves the player by placing and tweening, so navigation is off until the player
    // stands at the begging point.
    SetAgentOn(_playerNavMesh, false);
    steps::Place(_pointInGarbage);
    steps::Animate(MarketPart1_WakeUpInGarbage);
    steps::SetCharacterSpeed(2.0f);
    if (_garbageLeftLid)
        engine::Tweens::Rotate(*_garbageLeftLid, {-250.0f, 0.0f, 0.0f}, 1.0f,
                               engine::RotateMode::LocalAxisAdd)
            .SetEase(engine::Ease::OutBounce);
    if (_animGarbage) _animGarbage->CrossFade("GarbageSplash", 0.0f);
    co_await Wait{5.5f};

    // Ends the double speed used for waking up, before the walks begin.
    steps::SetCharacterSpeed(1.0f);
    SetCamera(Cameras::Market);
    co_await Wait{0.5f};

    steps::Animate(SneakWalk);
    if (_player) {
        // The reference and the exit point are captured by value because the callback runs later.
        // The 0.25 s hop and the 1.75 s walk together fill the 2 s wait below.
        const engine::Ref<engine::Transform> player = _player;
        const glm::vec3 out = PositionOf(_pointOutGarbage);
        engine::Tweens::Move(*_player, PositionOf(_pointInGarbage) + glm::vec3(0.0f, 0.0f, 0.5f),
                             0.25f)
            .OnComplete([player, out] {
                steps::TweenWalk(player, out, 1.75f).SetEase(engine::Ease::Linear);
            });
    }
    co_await Wait{2.0f};

    steps::Animate(SadWalk);
    engine::TweenHandle entrance =
        steps::TweenWalk(_player, PositionOf(_pointMarketEntrance), 4.0f);
    // Speed-based, the 4.0 counts as units per second instead of seconds, so 12 units take 3 s and
    // the walking pace does not depend on the distance.
    if (entrance.IsActive()) entrance.SetSpeedBased();
    co_await Wait{2.0f};

    // Each door is first set to its closed pose, so the slide starts from a known place: the left
    // one ends at x = 0.012, the right one at x = -0.012.
    if (_marketLeftDoor) {
        _marketLeftDoor->SetLocalPosition(kDoorClosed);
        engine::Tweens::LocalMove(*_marketLeftDoor, kDoorClosed + glm::vec3(kDoorTravel, 0, 0),
                                  1.0f);
    }
    if (_marketRightDoor) {
        _marketRightDoor->SetLocalPosition(kDoorClosed);
        engine::Tweens::LocalMove(*_marketRightDoor, kDoorClosed - glm::vec3(kDoorTravel, 0, 0),
                                  1.0f);
    }
    steps::Fade(3.0f);
    co_await Wait{1.5f};

    steps::Show(_introScene, false);
    // The walk's length depends on the distance. After 3.5 s at 4 units per second, a path longer
    // than 14 units is still running and would pull the player away from the begging point set
    // below.
    if (entrance.IsPlaying()) entrance.Kill();
    SendAgentsInToMarket();
    steps::Place(_pointBeg);
    co_await engine::EndOfFrame();

    SetCamera(Cameras::Idle);
    SetAgentOn(_playerNavMesh, true);
    co_await GoToBeg();
    SetIsCinematicEntryPassed(true);
}

engine::Routine Story_Market_Ep1::EatNoodle() {
    SpecialAgent& agent = AgentLeft();
    steps::Story(true);
    SetCamera(Cameras::ThirdPerson);
    if (agent.NavMeshUtility()) agent.NavMeshUtility()->SetSpeed(4.0f);
    steps::ShowAgent(agent);
    agent.RepositionAtMarket();
    agent.PlayAnim(Anim::Locomotion);
    SpecialAgent* who = &agent;
    // The agent's walk is not awaited, so its reaction may come before or after the player
    // arrives. The offset keeps the agent beside the player's spot.
    steps::SendAgent(agent, PositionOf(_pointEatNoodle) + glm::vec3(0.75f, 0.0f, 1.0f),
                     [who] { who->PlayAnim(Anim::SoundReaction); });
    co_await MovePlayerTo(PositionOf(_pointEatNoodle));

    steps::Show(_noodle, true);
    steps::Show(_noodleStick, true);
    steps::Animate(MarketPart1_EatingNoodle);
    co_await Wait{3.0f};

    agent.PlayAnim(Anim::Locomotion);
    // This walk is awaited, so the agent is put away only once it has reached the exit.
    co_await steps::NpcWalk(agent._navMeshUtility, PositionOf(_pointEatNoodleExitAgent));

    agent.CloseAgent();
    steps::Animate(LookCamera);
    co_await Wait{0.5f};

    if (_noodleParticles) _noodleParticles->Play();
    steps::Animate(LookWearing);
    if (_noodleSplash) {
        _noodleSplash->SetActive(true);
        engine::Transform& splash = _noodleSplash->transform();
        splash.SetLocalScale(glm::vec3(0.0f));
        const engine::Ref<engine::SkinnedMeshRenderer> mesh =
            _noodleSplash->GetComponent<engine::SkinnedMeshRenderer>();
        // Once grown, the splash pulses: four yoyo loops of 1 s take the shape 0, 100, 0, 100, 0,
        // so it ends where it began. The callback holds its own reference to the mesh.
        engine::Tweens::Scale(splash, 1.0f, 0.5f).OnComplete([mesh] {
            if (mesh)
                TweenExtensions::DOBlendShape(*mesh, 0, 100.0f, 1.0f)
                    .SetLoops(4, engine::LoopType::Yoyo);
        });
    }
    co_await Wait{2.0f};

    steps::Show(_noodle, false);
    steps::Show(_noodleStick, false);
    SetCamera(Cameras::Idle);
    steps::Animate(SneakWalk);
    co_await CardCompleted();

    // The splash is kept through CardCompleted and shrinks only after that has finished.
    if (_noodleSplash) engine::Tweens::Scale(_noodleSplash->transform(), 0.0f, 2.0f);
    steps::Animate(SadWalk);
}

engine::Routine Story_Market_Ep1::Skate() {
    SpecialAgent& agent = AgentRight();
    // The idle camera is swung by 35 degrees later on, so its angles are kept here for the way
    // back: a heading of 10 goes to 45 and is then set to 10 again.
    const glm::vec3 cameraAngles =
        _idleCamera ? _idleCamera->transform().eulerAngles() : glm::vec3(0.0f);
    steps::Story(true);
    steps::ShowAgent(agent);
    agent.RepositionAtMarket();
    co_await steps::NpcWalk(agent._navMeshUtility, agent.PosIdle() + 2.0f * kWorldLeft);

    agent.PlayAnim(Anim::LookAround);
    if (agent._anim) steps::CloseUp(&agent.transform(), glm::vec3(0.0f), 30.0f, 1.5f, 0.5f);
    co_await Wait{1.0f};

    if (agent._anim) steps::LookAt(&agent.transform(), PositionOf(_player), 1.0f);
    co_await Wait{1.0f};

    // The run is not awaited: the agent keeps closing in while the player gets on the skateboard.
    steps::SendAgent(agent, PositionOf(_pointBeg));
    agent.PlayAnim(Anim::Run);
    co_await Wait{1.5f};

    SetAgentOn(_playerNavMesh, false);
    if (_idleCamera)
        engine::Tweens::Rotate(_idleCamera->transform(), cameraAngles + glm::vec3(0, 35, 0), 2.0f);
    co_await Wait{0.5f};

    steps::TweenWalk(_player, PositionOf(_pointSkateStart), 0.25f);
    // Slightly longer than the 0.25 s step, so that tween is over before the ride starts another
    // on the player.
    co_await Wait{0.26f};

    if (_fakeSkate) _fakeSkate->gameObject().SetActive(false);
    steps::Show(_skate, true);
    steps::Animate(MarketPart1_Skate);
    steps::TweenWalk(_player, PositionOf(_pointSkateFall), 0.8f).SetEase(engine::Ease::Linear);
    co_await Wait{0.8f};

    if (_skate) {
        // Detached first, so the board no longer follows its parent and can roll on alone. It goes
        // two more ride lengths past the fall: from a start at x = 0 and a fall at x = 3, it ends
        // at x = 9.
        _skate->transform().SetParent(nullptr);
        const glm::vec3 ride = PositionOf(_pointSkateFall) - PositionOf(_pointSkateStart);
        engine::Tweens::Move(_skate->transform(), PositionOf(_pointSkateFall) + 2.0f * ride, 1.5f)
            .SetEase(engine::Ease::OutQuint);
    }
    co_await Wait{1.5f};

    agent.CloseAgent();
    co_await Wait{2.0f};

    steps::Animate(RunWhileLookBehind);
    engine::TweenHandle flight = steps::TweenWalk(_player, PositionOf(_pointRunFromAgent), 2.0f);
    steps::Fade(2.0f);
    co_await Wait{1.01f};

    // The flight lasts 2 s but is cut after 1.01 s, during the fade. Left running, it would drag
    // the player off the begging point.
    if (flight.IsActive()) flight.Kill();
    if (_idleCamera) _idleCamera->transform().SetEulerAngles(cameraAngles);
    steps::PlayerNavigation(false);
    steps::Place(_pointBeg);
    steps::Animate(SadWalk);
    co_await CardCompleted();
}

engine::Routine Story_Market_Ep1::WearGlasses() {
    SpecialAgent& first = AgentLeft();
    SpecialAgent& second = AgentRight();
    // Both paths are measured from the right agent's post: with the post at x = 10, they start
    // around x = 6 and meet around x = 8. The two offsets keep the agents apart at each stop.
    const glm::vec3 post = second.PosIdle();
    const glm::vec3 meet = post + 2.0f * kWorldLeft;
    const glm::vec3 start = post + 4.0f * kWorldLeft;
    constexpr glm::vec3 kOffsetA{0.25f, 0.0f, 0.25f};
    constexpr glm::vec3 kOffsetB{-0.25f, 0.0f, -1.5f};

    steps::Story(true);
    for (SpecialAgent* agent : {&first, &second}) {
        steps::ShowAgent(*agent);
        agent->PlayAnim(Anim::Locomotion);
        // Navigation is switched off before the agents are set down by hand at the start of their
        // path.
        if (agent->NavMeshUtility()) agent->NavMeshUtility()->SetIsNavMeshEnabled(false);
    }
    if (first._anim) first.transform().SetPosition(start + kOffsetA);
    if (second._anim) second.transform().SetPosition(start + kOffsetB);
    SpecialAgent* looker = &first;
    // The first agent looks around on its own arrival, while the routine waits only for the
    // second, sent 0.25 s later.
    steps::SendAgent(first, meet + kOffsetA, [looker] { looker->PlayAnim(Anim::LookAround); });
    co_await Wait{0.25f};

    co_await steps::NpcWalk(second._navMeshUtility, meet + kOffsetB);

    second.PlayAnim(Anim::LookAround);
    if (second._anim) steps::CloseUp(&second.transform(), glm::vec3(0.0f), 30.0f, 1.5f, 0.0f);
    co_await Wait{1.5f};

    SetCamera(Cameras::Hide);
    co_await MovePlayerTo(PositionOf(_pointDisguise));

    steps::Animate(LookCamera);
    co_await _disguise.OnBought();
    co_await Wait{1.0f};

    SetCamera(Cameras::Idle);
    co_await MovePlayerTo(PositionOf(_pointBeg));

    first.PlayAnim(Anim::SoundReaction);
    co_await Wait{0.2f};
    second.PlayAnim(Anim::SoundReaction);
    co_await Wait{2.0f};

    first.PlayAnim(Anim::Locomotion);
    // Each agent is put away by its own arrival, and CardCompleted does not wait for either. The
    // captured pointers therefore have to stay valid until the walks end.
    steps::SendAgent(first, post + kOffsetA, [looker] { looker->CloseAgent(); });
    co_await Wait{0.2f};
    second.PlayAnim(Anim::Locomotion);
    SpecialAgent* searcher = &second;
    steps::SendAgent(second, post + kOffsetB, [searcher] { searcher->CloseAgent(); });
    co_await CardCompleted();
}

engine::Routine Story_Market_Ep1::GoToBeg() {
    return steps::GoToBeg(*this, _pointBeg);
}

engine::Routine Story_Market_Ep1::CardCompleted() {
    return steps::CardCompleted(*this, [this] { return GoToBeg(); });
}

void Story_Market_Ep1::CardsCompleted(const Payload& payload) {
    StoryMarketBase::CardsCompleted(payload);
    StartRoutine(Outro(CardDelay(payload)));
}

engine::Routine Story_Market_Ep1::Outro(float delay) {
    co_await steps::OutroGate(0.1f + delay);
    steps::Animate(SneakWalk);
    // Started beside the outro instead of awaited, so the fade begins 1 s into the walk and the
    // story ends after 2.5 s, wherever the player has got to.
    StartRoutine(MovePlayerTo(PositionOf(_pointExit)));
    co_await Wait{1.0f};
    steps::Fade(3.0f);
    co_await Wait{1.5f};
    StoryEnd(false);
}

}  // namespace game
