/*
 * Runs the cards and the escape of a market level. A bought card reaches OnCardBought, and the
 * dispatch table picks the routine that shows the purchase and hands over to CardCompleted, which
 * is given GoToBeg to run. CardsCompleted advances the day and starts Escape, where the player is
 * moved into the cart and waypoint triggers on the cart's path set off the agents and Burst.
 * OnCreate has to collect the path nodes first, because the triggers and the blast centre count
 * along them. Burst and Escape share timeScaleBeforeBurst_, which one fills and the other
 * restores.
 */
#include "game/chapters/market/Story_Market_Ep2.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/PhysicsStep.h"
#include "engine/physics/Rigidbody.h"
#include "engine/save/PrefsStore.h"
#include "engine/tween/Tweens.h"
#include "game/chapters/kit/CameraSet.h"
#include "game/chapters/kit/CardDispatch.h"
#include "game/chapters/kit/ChapterFlags.h"
#include "game/chapters/kit/ChapterSteps.h"
#include "game/chapters/market/AgentSteps.h"
#include "game/framework/TweenExtensions.h"
#include "game/shell/Currencies.h"
#include "game/story/NavMeshUtility.h"

#include <glm/gtc/quaternion.hpp>

namespace game {

using engine::Wait;
using steps::PositionOf;
using enum CharacterAnimationSituation;
using Anim = StoryMarketBase::AgentAnims;

namespace {

// An absolute time scale, not a factor: Burst sets 0.5 whatever scale it finds.
constexpr float kSlowMotion = 0.5f;
constexpr float kBlastForce = 250.0f;
constexpr float kBlastRadius = 100.0f;
constexpr float kCartSeconds = 6.0f;
constexpr int kPathResolution = 10;

const CardDispatch<Story_Market_Ep2, StoryCard>& Dispatch() {
    // Built on the first call and shared from then on. A new card for this episode needs a row
    // here as well as its routine.
    static const CardDispatch<Story_Market_Ep2, StoryCard> kDispatch{
        {{StoryCard::MarketPart2_Hat, &Story_Market_Ep2::Hat},
         {StoryCard::MarketPart2_Wig, &Story_Market_Ep2::Wig},
         {StoryCard::MarketPart2_Dress, &Story_Market_Ep2::Dress},
         {StoryCard::MarketPart2_BuyFireworks, &Story_Market_Ep2::BuyFireworks}},
        "Implement new type of story card! Market Part 2"};
    return kDispatch;
}

// Shared by the cart and the third-person camera. A Catmull-Rom curve passes through its points,
// so the scene's path nodes are places the cart really reaches.
engine::TweenHandle CurvedPath(engine::Transform& transform, std::vector<glm::vec3> points,
                               float seconds) {
    return engine::Tweens::Path(transform, std::move(points), seconds, engine::PathType::CatmullRom,
                                engine::PathMode::Full3D, kPathResolution);
}

}  // namespace

// Fireworks --------------------------------------------------------------------------------------

void Story_Market_Ep2::Fireworks::Initialize() {
    const bool bought = IsBought();
    for (const auto& rocket : _fireworks) steps::Show(rocket, bought);
}

engine::Routine Story_Market_Ep2::Fireworks::OnBought() {
    // Recorded before the first wait, so a show that is cut short still leaves the rockets bought.
    SetIsBought(true);
    if (!_fireworks.empty() && _fireworks.front())
        steps::CloseUp(&_fireworks.front()->transform(), {0.2f, 0.0f, 0.0f}, 30.0f, 1.0f, 1.5f);
    co_await Wait{1.0f};
    for (const auto& rocket : _fireworks) {
        if (!rocket) continue;
        rocket->SetActive(true);
        // Each rocket grows from 0.3 to full size in one second, the same second the last wait
        // covers, so the routine returns with the rockets at full size.
        rocket->transform().SetLocalScale(glm::vec3(0.3f));
        engine::Tweens::Scale(rocket->transform(), 1.0f, 1.0f);
    }
    co_await Wait{1.0f};
}

void Story_Market_Ep2::Fireworks::Ignite() {
    for (const auto& flame : _purpleFlames)
        if (flame) flame->Play();
}

// Chapter ----------------------------------------------------------------------------------------

void Story_Market_Ep2::SetCamera(Cameras camera) const {
    CameraSet{{Cameras::Idle, _idleCamera},
              {Cameras::Outro, _outroCamera},
              {Cameras::Section1, _hatCamera},
              {Cameras::Section2, _dressCamera},
              {Cameras::ThirdPerson, _outro3rdPersonCamera}}
        .SetCamera(camera);
}

void Story_Market_Ep2::SendAgentsInToMarket() {
    for (SpecialAgent& agent : _specialAgents) agent.RepositionAtMarket();
    AgentLeftSection().StartPatrolling();
    AgentRightSection().StartPatrolling();
}

void Story_Market_Ep2::ClearPrefs() {
    // The batch stays open until the function returns and so spans all four clears.
    engine::PrefsStore::Batch batch;
    _wig.ClearPrefs();
    _hat.ClearPrefs();
    _dress.ClearPrefs();
    _fireworks.ClearPrefs();
}

void Story_Market_Ep2::OnCreate() {
    StoryMarketBase::OnCreate();
    for (SpecialAgent& agent : _specialAgents) agent.Initialize();
    // Emptied first, so a second run would not append the same nodes again. The order of the
    // children matters: Escape's triggers use waypoints 3, 4 and 6, and the blast centre is index
    // 5.
    _finalPath.clear();
    if (_finalPathParent)
        for (engine::Transform* node : _finalPathParent->children()) _finalPath.emplace_back(node);
    // The starting state that the ending reverses: Escape shows the people, and Burst swaps the
    // whole doors for the broken ones.
    steps::Show(_people, false);
    steps::Show(_exitDoorLeft, true);
    steps::Show(_exitDoorRight, true);
    steps::Show(_exitDoorLeftBrokenParent, false);
    steps::Show(_exitDoorRightBrokenParent, false);
}

void Story_Market_Ep2::OnEnable() {
    AddEvent<&Story_Market_Ep2::OnCardBought>(EventName::StoryCardBought);
    StoryMarketBase::OnEnable();
}

void Story_Market_Ep2::OnStart() {
    StoryMarketBase::OnStart();
    CardHelper* const helpers[] = {&_wig, &_hat, &_dress, &_fireworks};
    ChapterFlags::FreshStartHelpers(helpers);
    // A hat without the wig sits lower, at 0.272 instead of 0.338. If the wig is bought too, or
    // the hat is not, nothing is moved here.
    if (_hat.IsBought() && !_wig.IsBought()) _hat.MoveLocalYPosOfCloth(HairYPosWithoutWig, true);
}

void Story_Market_Ep2::OnCardBought(const Payload& payload) {
    Dispatch().Dispatch(*this, payload.As<StoryCard>());
}

void Story_Market_Ep2::StoryBegin() {
    StoryMarketBase::StoryBegin();
    // Both ways in end with GoToBeg; the first visit also marks the entry as passed.
    if (steps::FirstVisit()) {
        StartRoutine(IntroCinematic());
        return;
    }
    SendAgentsInToMarket();
    steps::Place(_pointBeg);
    StartRoutine(GoToBeg());
}

engine::Routine Story_Market_Ep2::IntroCinematic() {
    SetCamera(Cameras::Intro);
    steps::Story(true);
    SendAgentsInToMarket();
    steps::Place(_pointBeg);
    co_await GoToBeg();
    // Set once GoToBeg has finished, so an intro cut short before this leaves the entry unmarked.
    SetIsCinematicEntryPassed(true);
}

// The shared first half of Hat and Wig. They approach the shelf over the first point to the
// second, and both go back over the first point before CardCompleted.
engine::Routine Story_Market_Ep2::ToHatShelf() {
    steps::Story(true);
    steps::Animate(SneakWalk);
    SetCamera(Cameras::Section1);
    co_await MovePlayerTo(PositionOf(_pointHat1));
    co_await MovePlayerTo(PositionOf(_pointHat2));
    steps::Animate(SadWalk);
}

engine::Routine Story_Market_Ep2::Hat() {
    co_await ToHatShelf();
    // The height is set before the hat's OnBought runs. Bought first, the hat goes to 0.272 and
    // Wig later raises it to 0.338; bought after the wig, it is not moved here.
    if (!_wig.IsBought()) _hat.MoveLocalYPosOfCloth(HairYPosWithoutWig, false);
    co_await _hat.OnBought();
    co_await MovePlayerTo(PositionOf(_pointHat1));
    co_await CardCompleted();
}

engine::Routine Story_Market_Ep2::Wig() {
    co_await ToHatShelf();
    co_await Wait{0.5f};
    // Makes room for the hair before the wig's OnBought runs: a hat already worn goes from 0.272
    // up to 0.338.
    if (_hat.IsBought()) _hat.MoveLocalYPosOfCloth(HairYPosWithWig, false);
    co_await _wig.OnBought();
    co_await MovePlayerTo(PositionOf(_pointHat1));
    co_await CardCompleted();
}

engine::Routine Story_Market_Ep2::Dress() {
    steps::Story(true);
    steps::Animate(SneakWalk);
    SetCamera(Cameras::Section2);
    co_await MovePlayerTo(PositionOf(_pointDress));
    steps::Animate(SadWalk);
    co_await Wait{0.5f};
    co_await _dress.OnBought();
    co_await CardCompleted();
}

engine::Routine Story_Market_Ep2::BuyFireworks() {
    steps::Story(true);
    // There is no walk and no section camera here; the close-up inside OnBought presents the
    // rockets.
    co_await _fireworks.OnBought();
    co_await CardCompleted();
}

// Not a coroutine itself: the camera changes at the moment of the call, and the rest is left to
// the returned routine.
engine::Routine Story_Market_Ep2::GoToBeg() {
    SetCamera(Cameras::Idle);
    return steps::GoToBeg(*this, _pointBeg);
}

engine::Routine Story_Market_Ep2::CardCompleted() {
    // GoToBeg is passed as a callable, so the idle camera comes on when the step calls it and not
    // already here.
    return steps::CardCompleted(*this, [this] { return GoToBeg(); });
}

void Story_Market_Ep2::CardsCompleted(const Payload& payload) {
    StoryMarketBase::CardsCompleted(payload);
    // The day advances before the escape starts, so it counts even if the escape does not run to
    // its end.
    Currencies::NextDay();
    StartRoutine(Escape(CardDelay(payload)));
}

engine::Routine Story_Market_Ep2::Escape(float delay) {
    co_await steps::OutroGate(0.1f + delay);

    // The player is moved by tweens from here on, and an enabled agent would keep steering the
    // same transform.
    if (_player)
        if (auto* agent = _player->gameObject().GetComponent<engine::NavMeshAgent>())
            agent->SetEnabled(false);
    SetCamera(Cameras::Outro);
    if (_player) {
        // The callback fires half a second later, so it holds references it can test instead of
        // relying on the members.
        const engine::Ref<engine::Transform> player = _player;
        const engine::Ref<engine::Transform> seat = _pointInCart;
        engine::Tweens::Move(*_player, PositionOf(_pointOutCart), 0.5f)
            .SetEase(engine::Ease::Linear)
            .OnComplete([player, seat] {
                steps::Animate(MarketPart2_JumpCart);
                if (!player) return;
                player->SetParent(seat.Get());
                // Once parented, local zero with the identity rotation is the seat's own pose, so
                // the player glides into it and then travels with the cart.
                engine::Tweens::LocalMove(*player, glm::vec3(0.0f), 0.5f);
                engine::Tweens::LocalRotateQuaternion(*player, glm::quat(1, 0, 0, 0), 0.5f);
            });
    }
    co_await Wait{1.5f};

    // The two section agents chase to the spot beside the cart and drop back to Locomotion on
    // arrival. The left and right agents get their animations later, from the ride's triggers.
    for (SpecialAgent* agent : {&AgentLeftSection(), &AgentRightSection()}) {
        agent->PlayAnim(Anim::Run);
        if (agent->NavMeshUtility()) agent->NavMeshUtility()->SetSpeed(2.0f);
        steps::SendAgent(*agent, PositionOf(_pointOutCart),
                         [agent] { agent->PlayAnim(Anim::Locomotion); });
    }
    co_await Wait{1.5f};

    steps::Animate(MarketPart2_DriveCart);
    steps::Show(_people, true);
    std::vector<glm::vec3> path;
    for (const auto& node : _finalPath) path.push_back(PositionOf(node));
    SetCamera(Cameras::ThirdPerson);
    _fireworks.Ignite();
    if (_marketCart) {
        // The cart may outlive the chapter by a frame at the scene's end.
        const engine::Ref<Story_Market_Ep2> self = this;
        // The sixth node is the blast centre. A path of five nodes or fewer falls back to where
        // the cart stands now, before the ride.
        const glm::vec3 centre = path.size() > 5 ? path[5] : PositionOf(_marketCart);
        engine::TweenHandle ride = CurvedPath(*_marketCart, path, kCartSeconds).SetLookAt(0.0f);
        TweenExtensions::Trigger(ride, 3, [self] {
            if (self) self->AgentRight().PlayAnim(Anim::EscapeCart01);
        });
        TweenExtensions::Trigger(ride, 4, [self] {
            if (self) self->AgentLeft().PlayAnim(Anim::EscapeCart02);
        });
        TweenExtensions::Trigger(ride, 6, [self, centre] {
            if (self) self->Burst(centre);
        });
    }
    // From its start p the camera goes 3 back along z, 1 aside along x, 1 forward and back in
    // line, so after two seconds it rests at p + (0, 0, -2).
    if (_outro3rdPersonCamera) {
        engine::Transform& camera = _outro3rdPersonCamera->transform();
        const glm::vec3 p = camera.position();
        CurvedPath(camera,
                   {p, p + glm::vec3(0, 0, -3), p + glm::vec3(-1, 0, -3), p + glm::vec3(-1, 0, -2),
                    p + glm::vec3(0, 0, -2)},
                   2.0f);
    }
    co_await Wait{5.0f};

    // The slow motion gives back the time scale it found.
    if (timeScaleBeforeBurst_) engine::Time::SetTimeScale(*timeScaleBeforeBurst_);
    // Empty again, so a later burst records the scale afresh. If no burst happened, it was empty
    // already and the time scale was left alone.
    timeScaleBeforeBurst_.reset();
    // The level ends 1.5 seconds into a fade of 3 seconds.
    steps::Fade(3.0f);
    co_await Wait{1.5f};
    StoryEnd(true);
}

void Story_Market_Ep2::Burst(glm::vec3 centre) {
    // Only an empty value is filled. A second burst during the slow motion would otherwise record
    // 0.5 as the scale to return to.
    if (!timeScaleBeforeBurst_) timeScaleBeforeBurst_ = engine::Time::timeScale();
    engine::Time::SetTimeScale(kSlowMotion);
    steps::Show(_exitDoorLeft, false);
    steps::Show(_exitDoorRight, false);
    steps::Show(_exitDoorLeftBrokenParent, true);
    steps::Show(_exitDoorRightBrokenParent, true);
    if (!_brokenWindows.empty()) engine::PhysicsStep::Require();  // the shards fly in its steps
    for (const auto& shard : _brokenWindows) {
        if (!shard) continue;
        // Stopped first, so the blast acts on shards at rest and earlier motion does not add to
        // it.
        shard->velocity = glm::vec3(0.0f);
        shard->angularVelocity = glm::vec3(0.0f);
        shard->AddExplosionForce(kBlastForce, centre, kBlastRadius, 0.0f, engine::ForceMode::Force);
    }
}

}  // namespace game
