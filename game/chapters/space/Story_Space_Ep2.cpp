/*
 * Runs the rocket-buying chapter from intro to outro as timed coroutines. A bought card arrives as
 * an event, is dispatched to a Buy method, and they all end in BuyPart, which saves the part,
 * plays the purchase at the stall, lets the keeper forge it, and then closes the card. Saved flags
 * decide which rocket pieces are visible on load, so they are cleared for a fresh chapter before
 * the parts are initialized. Many moves are started without being awaited, and the waits after
 * them are sized to the tweens, so changing a duration usually means changing its wait too.
 */
#include "game/chapters/space/Story_Space_Ep2.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/chapters/kit/CameraSet.h"
#include "game/chapters/kit/CardDispatch.h"
#include "game/chapters/kit/ChapterFlags.h"
#include "game/chapters/kit/ChapterSteps.h"
#include "game/framework/Events.h"
#include "game/shell/CustomCameraParameters.h"
#include "game/shell/QVLocalization.h"
#include "game/shell/ScreenMessage.h"
#include "game/story/CharacterBlendAnimationManager.h"
#include "game/story/HeadLookAt.h"
#include "game/story/LandladyHelper.h"
#include "game/story/NavMeshUtility.h"

namespace game {

using engine::Ease;
using engine::Wait;
namespace Tweens = engine::Tweens;
using enum CharacterAnimationSituation;
using steps::PositionOf;

namespace {

constexpr glm::vec3 kCloseUpOffset{0.0f, 0.5f, 0.0f};
// Local to the celebrity's node, so it is valid only once the landlady has been parented there in
// the outro.
constexpr glm::vec3 kOnTheVehicle{0.0f, 0.026f, -0.386f};

// The table is a function-local static, built on the first call and shared from then on. A new
// card for this chapter needs an entry here as well as its Buy method.
const CardDispatch<Story_Space_Ep2, StoryCard>& Dispatch() {
    static const CardDispatch<Story_Space_Ep2, StoryCard> kDispatch{
        {{StoryCard::SpaceEp2_BuyHull, &Story_Space_Ep2::BuyHull},
         {StoryCard::SpaceEp2_BuyRockets, &Story_Space_Ep2::BuyRockets},
         {StoryCard::SpaceEp2_BuyWings, &Story_Space_Ep2::BuyWings},
         {StoryCard::SpaceEp2_BuyFuel, &Story_Space_Ep2::BuyFuel},
         {StoryCard::SpaceEp2_BuyEngines, &Story_Space_Ep2::BuyEngines}},
        "Implement new type of story card!"};
    return kDispatch;
}

// A head look on the object that carries the animator.
HeadLookAt* AddHeadLook(engine::Animator* animator) {
    // Each call adds a component without looking for an existing one, so call it once per
    // animator. A null animator gives null, which callers have to check.
    return animator ? &animator->gameObject().AddComponent<HeadLookAt>() : nullptr;
}

}  // namespace

// Forge keeper -----------------------------------------------------------------------------------

void Story_Space_Ep2::MarketNPC::Initialize() {
    // Without an animator _transform stays null and the idle pose stays at zero.
    if (!_anim) return;
    _transform = &_anim->transform();
    // The idle pose is wherever the keeper stands now, so this has to run before the first walk to
    // the forge; a later call would record the wrong home.
    _posIdle = _transform->position();
    _rotIdle = _transform->eulerAngles();
}

void Story_Space_Ep2::MarketNPC::PlayAnim(MarketNPCAnims anim) {
    if (!_anim) return;
    _anim->CrossFade(anim == MarketNPCAnims::Forge ? "Forge" : "Locomotion", 0.05f);
}

void Story_Space_Ep2::MarketNPC::ReturnToIdle() {
    PlayAnim(MarketNPCAnims::Locomotion);
    if (!NavMeshUtility) return;
    // The callback fires when the walk ends, so it holds its own Ref and a copy of the rotation
    // instead of reaching back into this object.
    engine::Ref<engine::Transform> keeper = _transform;
    const glm::vec3 rotation = _rotIdle;
    NavMeshUtility->MoveTo(_posIdle, [keeper, rotation] {
        if (keeper) Tweens::Rotate(*keeper, rotation, 1.0f);
    });
}

// Rocket part ------------------------------------------------------------------------------------

engine::Transform* Story_Space_Ep2::RocketPart::MainTransform() const {
    // Null both for an empty list and for a first entry that is unset.
    return _parts.empty() ? nullptr : _parts.front().Get();
}

bool Story_Space_Ep2::RocketPart::IsNpcOnLeft() const {
    // Left means the smaller x. With the part at x = 4 and the keeper at x = 2 this is true; equal
    // x counts as right. The answer follows the keeper's current position, so it can change once
    // he walks.
    return PositionOf(MainTransform()).x > PositionOf(MarketNPC.transform()).x;
}

glm::vec3 Story_Space_Ep2::RocketPart::PosRepair() const {
    // With the part at x = 4, z = 0 and the keeper at x = 2, side is -1 and the spot is x = 3, z =
    // -1.
    const glm::vec3 side{IsNpcOnLeft() ? -1.0f : 1.0f, 0.0f, 0.0f};
    return PositionOf(MainTransform()) + side + glm::vec3(0.0f, 0.0f, -1.0f);
}

void Story_Space_Ep2::RocketPart::Initialize() {
    MarketNPC.Initialize();
    // Pieces of an unpaid part stay inactive until OnBought reveals them.
    const bool bought = IsBought();
    for (const auto& piece : _parts)
        if (piece) piece->gameObject().SetActive(bought);
}

engine::Routine Story_Space_Ep2::RocketPart::OnBought() {
    // BuyPart has already set this flag; setting it again keeps it true for a direct call too.
    SetIsBought(true);
    co_await steps::NpcWalk(MarketNPC.NavMeshUtility, PosRepair());
    MarketNPC.PlayAnim(MarketNPCAnims::Forge);
    steps::CloseUp(MarketNPC._transform, kCloseUpOffset, 30.0f, 3.0f, 0.0f);
    co_await Wait{3.0f};

    if (_activationParticle) _activationParticle->Play();
    for (const auto& piece : _parts) {
        if (!piece) continue;
        // Shrunk before it is activated, so the piece never shows at full size ahead of its pop.
        // OutBack overshoots a little and settles at scale 1, whatever scale the scene gave it.
        piece->SetLocalScale(glm::vec3(0.25f));
        piece->gameObject().SetActive(true);
        Tweens::Scale(*piece, 1.0f, 1.0f).SetEase(Ease::OutBack);
    }
    steps::CloseUp(MainTransform(), {0.0f, 1.0f, 0.0f}, 45.0f, 1.0f, 0.0f);
    ScreenMessage::ShowScreenMessage(
        QVLocalization::GetLocalizedString(_localizationKey, _screenMessage), 2.0f, true,
        glm::vec4(0.0f), glm::vec4(0.0f));
    // Not awaited: the keeper walks home while the routine goes on.
    MarketNPC.ReturnToIdle();
    // Just outlasts the one-second scale tween, so the pieces have settled when the routine
    // returns.
    co_await Wait{1.05f};
}

// Chapter ----------------------------------------------------------------------------------------

void Story_Space_Ep2::SetCamera(Cameras camera) const {
    // The set is rebuilt on each call from the current scene references.
    CameraSet{{Cameras::Idle, _idleCamera},
              {Cameras::Intro, _introCamera},
              {Cameras::Outro, _outroCamera},
              {Cameras::Left, _leftMarketsCamera},
              {Cameras::Right, _rightMarketsCamera}}
        .SetCamera(camera);
}

std::array<CardHelper*, 5> Story_Space_Ep2::Parts() {
    return {&_cardHelperHull, &_cardHelperWings, &_cardHelperEngines, &_cardHelperRockets,
            &_cardHelperExternalFuelTank};
}

void Story_Space_Ep2::ClearFlags() {
    ChapterFlags::ClearHelpers(Parts());
}

void Story_Space_Ep2::OnCreate() {
    StoryBase::OnCreate();
    SetIsInSpace(true);
}

void Story_Space_Ep2::OnEnable() {
    AddEvent<&Story_Space_Ep2::OnCardBought>(EventName::StoryCardBought);
    StoryBase::OnEnable();
}

void Story_Space_Ep2::InitializeStory() {
    StoryBase::InitializeStory();
}

void Story_Space_Ep2::OnStart() {
    // Has to come before the parts are initialized, since they read the bought flags to show or
    // hide their pieces.
    if (ProgressCount() == 0) ClearFlags();
    // The base's first frame is the story's begin (and the end of a chapter paid in full).
    StoryBase::OnStart();
    for (CardHelper* part : Parts()) part->Initialize();
    // The outro may already have been started above, but it shows the celebrity only after its
    // waits, so this hide does not undo it.
    if (_animAlienCelebrity) _animAlienCelebrity->gameObject().SetActive(false);
}

void Story_Space_Ep2::OnCardBought(const Payload& payload) {
    Dispatch().Dispatch(*this, payload.As<StoryCard>());
}

void Story_Space_Ep2::StoryBegin() {
    StoryBase::StoryBegin();
    if (steps::FirstVisit()) {
        StartRoutine(Intro());
        return;
    }
    // On a later visit the landlady is put straight where the intro would have walked her.
    if (_landlady && _pointIdleLandlady)
        _landlady->SetPositionAndRotation(_pointIdleLandlady->position(),
                                          _pointIdleLandlady->rotation());
    steps::Place(_pointBeg);
    StartRoutine(GoToBeg());
    steps::Story(false);
}

engine::Routine Story_Space_Ep2::Intro() {
    steps::Story(true);
    if (_landlady && _pointIntroLandlady)
        _landlady->SetPositionAndRotation(_pointIntroLandlady->position(),
                                          _pointIntroLandlady->rotation());
    steps::Place(_pointIntroPlayer);
    SetCamera(Cameras::Intro);
    if (_landladyHelper && _landladyHelper->NavMeshUtility && _pointIdleLandlady) {
        engine::Ref<engine::Transform> landlady = _landlady;
        // Not awaited, so she walks while the player does; the captured Ref is checked on arrival
        // because she may be gone by then.
        _landladyHelper->NavMeshUtility->MoveTo(_pointIdleLandlady->position(), [landlady] {
            if (landlady) Tweens::Rotate(*landlady, {0.0f, 180.0f, 0.0f}, 1.0f);
        });
    }
    co_await MovePlayerTo(PositionOf(_pointBeg));

    steps::Animate(LookCamera);
    steps::Balloon(TalkingOwner::LandladyGirl, "WE NEED TO ESCAPE!", "spaceEp2IntroLady", 1.5f,
                   1.0f);
    steps::CloseUp(_landlady, kCloseUpOffset, 35.0f, 1.5f, 1.5f);
    co_await Wait{3.0f};

    steps::Balloon(TalkingOwner::Player, "WE CAN BUY A ROCKET!", "spaceEp2IntroPlayer", 1.5f, 1.0f);
    steps::CloseUp(_player, kCloseUpOffset, 35.0f, 1.5f, 1.5f);
    co_await Wait{3.0f};

    // An unbought part is inactive by now, but its transform still gives the camera a place to
    // frame.
    steps::CloseUp(_cardHelperWings.MainTransform(), glm::vec3(0.0f), 35.0f, 1.5f, 0.0f);
    co_await Wait{2.0f};
    co_await GoToBeg();
    // Set last, so an intro cut short leaves the entry unmarked.
    SetIsCinematicEntryPassed(true);
}

engine::Routine Story_Space_Ep2::GoToBeg() {
    SetCamera(Cameras::Idle);
    co_await steps::GoToBeg(*this, _pointBeg);
}

// Cards ------------------------------------------------------------------------------------------

engine::Routine Story_Space_Ep2::BuyHull() {
    return BuyPart(&_cardHelperHull);
}

engine::Routine Story_Space_Ep2::BuyRockets() {
    return BuyPart(&_cardHelperRockets);
}

engine::Routine Story_Space_Ep2::BuyWings() {
    return BuyPart(&_cardHelperWings);
}

engine::Routine Story_Space_Ep2::BuyFuel() {
    return BuyPart(&_cardHelperExternalFuelTank);
}

engine::Routine Story_Space_Ep2::BuyEngines() {
    return BuyPart(&_cardHelperEngines);
}

engine::Routine Story_Space_Ep2::BuyPart(RocketPart* rocketPart) {
    steps::Story(true);
    // Saved with the card's payment, so a part paid for shows after a kill at any later moment.
    rocketPart->SetIsBought(true);
    co_await OnRocketPartBought(rocketPart);
    co_await CardCompleted();
}

engine::Routine Story_Space_Ep2::OnRocketPartBought(RocketPart* rocketPart) {
    // Side and keeper position are taken before anyone moves. The keeper leaves for the forge
    // later, and the looks below still aim at his stall.
    const bool side = rocketPart->IsNpcOnLeft();
    const glm::vec3 keeper = PositionOf(rocketPart->MarketNPC.transform());
    SetCamera(side ? Cameras::Left : Cameras::Right);
    // The tweens below write the player's position directly, so navigation is switched off first.
    steps::PlayerNavigation(false);
    // One unit from the keeper towards the part: a keeper at x = 2 on the left gives x = 3.
    const glm::vec3 stall = keeper + glm::vec3(side ? 1.0f : -1.0f, 0.0f, 0.0f);
    if (_player) Tweens::Move(*_player, stall, 2.0f);
    steps::LookAt(_player, stall, 0.5f);
    co_await Wait{2.0f};

    steps::LookAt(_player, keeper, 0.5f);
    steps::Animate(GiveMoney);
    co_await Wait{0.25f};
    steps::Show(_money, true);
    co_await Wait{1.0f};

    steps::Animate(SadIdle);
    steps::Show(_money, false);
    if (_player) {
        engine::Ref<engine::Transform> player = _player;
        // The player returns while the keeper forges. This takes 2 seconds, and OnBought waits at
        // least 3 + 1.05, so the player is back before the card is completed.
        Tweens::Move(*_player, PositionOf(_pointBeg), 2.0f).OnComplete([player, keeper] {
            steps::LookAt(player, keeper, 0.5f);
        });
    }
    steps::LookAt(_player, PositionOf(_pointBeg), 0.5f);
    co_await rocketPart->OnBought();
}

engine::Routine Story_Space_Ep2::CardCompleted() {
    return steps::CardCompleted(*this, [this] { return GoToBeg(); });
}

// Outro ------------------------------------------------------------------------------------------

void Story_Space_Ep2::CardsCompleted(const Payload& payload) {
    StoryBase::CardsCompleted(payload);
    StartRoutine(Outro(CardDelay(payload)));
}

engine::Routine Story_Space_Ep2::Outro(float delay) {
    // The card's own delay is added to the gate, so the outro holds back for it.
    co_await steps::OutroGate(0.1f + delay);
    Events::InvokeEvent(EventName::SetCardUnlockNoise, NoiseParams(0.0f, 0.0f));
    SetCamera(Cameras::Outro);
    co_await Wait{1.0f};

    // This raw pointer is used only up to the next wait; after that the code goes through Refs,
    // which are checked again.
    engine::Animator* celebrity = _animAlienCelebrity.Get();
    engine::Ref<engine::Transform> celebrityNode = celebrity ? &celebrity->transform() : nullptr;
    engine::Ref<HeadLookAt> playerHead =
        AddHeadLook(CharacterBlendAnimationManager::CharacterAnimator());
    engine::Ref<HeadLookAt> landladyHead =
        AddHeadLook(_landladyHelper ? _landladyHelper->_animLandladyGirl.Get() : nullptr);
    for (const engine::Ref<HeadLookAt>& look : {playerHead, landladyHead})
        if (look) look->LookAtTo(celebrity);
    const glm::vec3 pickup = PositionOf(_pointPickupGirl);
    if (celebrityNode) {
        celebrityNode->gameObject().SetActive(true);
        Tweens::Move(*celebrityNode, pickup, 1.0f).SetEase(Ease::InOutCirc);
    }
    co_await Wait{1.0f};

    steps::CloseUp(celebrityNode, kCloseUpOffset, 40.0f, 2.5f, 1.0f);
    if (_animAlienCelebrity) _animAlienCelebrity->CrossFade("animSpace_Alien_TakeGirl", 0.05f);
    co_await Wait{1.0f};

    steps::LookAt(_landlady, PositionOf(celebrityNode), 0.5f);
    steps::LookAt(_player, PositionOf(celebrityNode), 0.5f);
    steps::Balloon(TalkingOwner::Alien1, "YOUR LOVE IS MY ULTIMATE FUEL!", "spaceEp2AlienCeleb",
                   3.0f, 0.0f);
    co_await Wait{3.5f};

    steps::CloseUp(_landlady, kCloseUpOffset, 50.0f, 2.5f, 0.5f);
    steps::Balloon(TalkingOwner::LandladyGirl, "YOU'RE SO ROMANTIC!", "spaceEp2Landlady", 3.0f,
                   0.0f);
    if (_landladyHelper) {
        _landladyHelper->SetHappiness(1.0f, 0.0f);
        _landladyHelper->LandladyCheer(LandladyCheerType::Yey);
    }
    co_await Wait{3.0f};

    // Awaited, so she stands at the pickup point before she is attached.
    if (_landladyHelper) co_await steps::NpcWalk(_landladyHelper->NavMeshUtility, pickup);
    if (_landlady && celebrityNode) {
        // Parent first, because the tweens below work in the celebrity's local space. Navigation
        // goes off so that it does not compete with them for her position. The quaternion is the
        // identity (w first), which lines her up with the vehicle.
        _landlady->SetParent(celebrityNode.Get());
        if (_landladyHelper && _landladyHelper->NavMeshUtility)
            _landladyHelper->NavMeshUtility->SetIsNavMeshEnabled(false);
        Tweens::LocalMove(*_landlady, kOnTheVehicle, 0.25f);
        Tweens::LocalRotateQuaternion(*_landlady, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), 0.25f);
    }
    if (_landladyHelper) _landladyHelper->GetOnBike();
    if (landladyHead) landladyHead->isActive = false;
    co_await Wait{1.0f};

    const glm::vec3 exit = PositionOf(_pointExit);
    // The landlady is now a child of this node and travels with it. The flight lasts 4 seconds but
    // the wait is 2, so the player's reaction starts while they are still leaving.
    if (celebrityNode) Tweens::Move(*celebrityNode, exit, 4.0f).SetEase(Ease::InOutCirc);
    steps::LookAt(celebrityNode, exit, 0.5f);
    co_await Wait{2.0f};

    // The head look is released before the player turns to the camera, or the head would keep
    // following the celebrity.
    if (playerHead) playerHead->isActive = false;
    if (_outroCamera) steps::LookAt(_player, _outroCamera->transform().position(), 0.5f);
    steps::Face(FaceActivity::SadHard);
    steps::CloseUp(_player, kCloseUpOffset, 20.0f, 6.0f, 0.0f);
    co_await Wait{1.5f};

    steps::Animate(Fail);
    steps::PlayerNavigation(false);
    co_await Wait{2.0f};
    steps::Fade(3.0f);
    co_await Wait{1.5f};
    StoryEnd(false);
}

}  // namespace game
