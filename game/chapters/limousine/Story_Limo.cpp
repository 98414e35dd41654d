/*
 * Runs the limousine chapter as routines laid over a scene restored from the card helpers' bought
 * flags. A bought card arrives as an event, goes through the dispatch table to its card routine,
 * which awaits the matching helper's OnBought and then CardCompleted, the way back to begging.
 * OnStart has to settle the flags before the helpers read them. The sliding scenery runs apart
 * from the cards: Update moves it each frame by a speed that a tween or a direct set changes. When
 * the cards are completed, an outro fades and ends the story.
 */
#include "game/chapters/limousine/Story_Limo.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/save/PrefsStore.h"
#include "engine/tween/Tween.h"
#include "game/chapters/kit/CardDispatch.h"
#include "game/chapters/kit/ChapterSteps.h"
#include "game/shell/GameLoop.h"

namespace game {

using engine::Wait;
using enum CharacterAnimationSituation;

namespace {

constexpr glm::vec3 kCloseUpOffset{0.0f, 0.5f, 0.0f};
// A duration in seconds, not a rate: it becomes the length of the speed tween, so going from rest
// to the default maximum of 5 takes 2 s.
constexpr float kKeyAcceleration = 2.0f;

// The table is built on the first call and shared afterwards. A new card needs a row here and a
// public routine, since the member pointers are taken outside the class.
const CardDispatch<Story_Limo, StoryCard>& Dispatch() {
    static const CardDispatch<Story_Limo, StoryCard> kDispatch{
        {{StoryCard::Limo_BuyDrinks, &Story_Limo::CardBuyDrinks},
         {StoryCard::Limo_InvitePeople, &Story_Limo::CardInvitePeople},
         {StoryCard::Limo_RentAHouse, &Story_Limo::CardRentAHouse}},
        "Implement new type of story card!"};
    return kDispatch;
}

// The puff of smoke moved to where the object appears.
void PuffAt(const engine::Ref<engine::ParticleSystem>& smoke,
            const engine::Ref<engine::GameObject>& object) {
    // One smoke system serves a whole list of objects, so it is moved before each Play. If either
    // reference is empty there is no puff.
    if (!smoke || !object) return;
    smoke->transform().SetPosition(object->transform().position());
    smoke->Play();
}

}  // namespace

// Drinks -----------------------------------------------------------------------------------------

void Story_Limo::BuyDrinks::Initialize() {
    // Restores the result of an earlier purchase at once, with no smoke and no waits.
    const bool bought = IsBought();
    for (const auto& stand : _drinkStands) steps::Show(stand, bought);
    for (const auto& drink : _drinks) steps::Show(drink, bought);
}

engine::Routine Story_Limo::BuyDrinks::OnBought() {
    // The flag is set before the first wait, so a routine stopped halfway still leaves the
    // purchase recorded and the next Initialize shows the full set.
    SetIsBought(true);
    for (const auto& stand : _drinkStands) {
        steps::Show(stand, true);
        PuffAt(_smokeBig, stand);
        // The wait also runs for an empty entry. Three stands and four drinks take 7 x 0.15 = 1.05
        // s.
        co_await Wait{0.15f};
    }
    for (const auto& drink : _drinks) {
        steps::Show(drink, true);
        PuffAt(_smokeSmall, drink);
        co_await Wait{0.15f};
    }
}

// Guests -----------------------------------------------------------------------------------------

void Story_Limo::InvitePeople::Initialize() {
    const bool bought = IsBought();
    for (const auto& guest : _people) {
        if (!guest) continue;
        guest->SetActive(bought);
        PlayAnim(*guest, GirlAnim::Limo_Talk, 0.0f);
    }
}

engine::Routine Story_Limo::InvitePeople::OnBought() {
    SetIsBought(true);
    for (const auto& guest : _people) {
        if (guest) {
            guest->SetActive(true);
            PlayAnim(*guest, GirlAnim::Limo_Talk, 0.0f);
            PuffAt(_smoke, guest);
        }
        // Outside the null check, so an empty entry keeps its half second in the rhythm: four
        // entries take 2 s.
        co_await Wait{0.5f};
    }
}

void Story_Limo::InvitePeople::PlayAnim(engine::GameObject& obj, GirlAnim girlAnim,
                                        float normalizedTransitionDuration) {
    // The component is looked up once per guest, and a missing animator is remembered as null too.
    // Keys and values are plain pointers and entries are not removed, so the guests have to live
    // as long as the helper uses them.
    auto [entry, added] = _peopleAnimators.try_emplace(&obj, nullptr);
    if (added) entry->second = obj.GetComponent<engine::Animator>();
    engine::Animator* animator = entry->second;
    if (!animator) return;
    switch (girlAnim) {
        case GirlAnim::Limo_Idle:
            animator->CrossFade("animLimo_Girl_idle", normalizedTransitionDuration);
            break;
        case GirlAnim::Limo_Talk:
            animator->CrossFade("animLimo_Girl_Talking", normalizedTransitionDuration);
            break;
        case GirlAnim::Limo_Phone:
            animator->CrossFade("animLimo_Girl_Phone", normalizedTransitionDuration);
            break;
        // No clip is played for these two, so the guest keeps its current animation.
        case GirlAnim::Locomotion:
        case GirlAnim::Undefined:
            break;
    }
}

// House ------------------------------------------------------------------------------------------

engine::Routine Story_Limo::RentAHouse::OnBought() {
    // There is nothing to show for the house; the second only sets a pause before the player's
    // line in CardRentAHouse.
    SetIsBought(true);
    co_await Wait{1.0f};
}

// Background -------------------------------------------------------------------------------------

void Story_Limo::BackgroundHandler::Initialize() {
    // Extents are half sizes, hence the doubling: an extent of 20 along z gives a loop length of
    // 40.
    const engine::MeshRenderer* renderer =
        _parent ? _parent->gameObject().GetComponent<engine::MeshRenderer>() : nullptr;
    // Without a renderer there is no loop length: the scenery slides and never wraps.
    _bound = renderer ? 2.0f * renderer->bounds().extents.z : 0.0f;
    engine::Log::Info("Bound: {}", _bound);
}

void Story_Limo::BackgroundHandler::Update() {
    if (!_parent) return;
    _cacheFinalPos = _parent->position();
    _cacheDelta = engine::Time::deltaTime() * _currentSpeed;
    _totalDelta += _cacheDelta;
    _cacheFinalPos.z -= _cacheDelta;
    // The wrap subtracts the loop length instead of resetting to zero, so the overshoot is kept:
    // with a bound of 40, a total of 40.05 moves the parent 40 forward and leaves 0.05. At most
    // one wrap happens per frame.
    if (_bound > 0.0f && _totalDelta > _bound) {
        _cacheFinalPos.z += _bound;
        _totalDelta -= _bound;
    }
    _parent->SetPosition(_cacheFinalPos);
}

void Story_Limo::BackgroundHandler::ChangeSpeed(float to, float duration) {
    // Two tweens writing the same speed would fight, so the running one goes first. The new one
    // reads the speed through its getter and so starts from the present value, even halfway
    // through braking. A zero duration sets the speed directly.
    if (_tweenAcceleration.IsPlaying()) _tweenAcceleration.Kill();
    if (duration != 0.0f)
        _tweenAcceleration = engine::Tween::To(
            [this] { return _currentSpeed; }, [this](float v) { _currentSpeed = v; }, to, duration);
    else
        _currentSpeed = to;
}

void Story_Limo::BackgroundHandler::StartMovement(float accelerationDuration) {
    ChangeSpeed(_maxSpeed, accelerationDuration);
}

void Story_Limo::BackgroundHandler::StopMovement(float breakDuration) {
    ChangeSpeed(0.0f, breakDuration);
}

// Chapter ----------------------------------------------------------------------------------------

void Story_Limo::SetCamera(Cameras camera) const {
    Shots().SetCamera(camera);
}

void Story_Limo::OnEnable() {
    AddEvent<&Story_Limo::OnCardBought>(EventName::StoryCardBought);
    StoryMarketBase::OnEnable();
}

void Story_Limo::OnStart() {
    StoryMarketBase::OnStart();
    // With no progress yet, old flags are cleared before the Initialize calls below read them; the
    // other way round, the scene would show goods from an earlier run. The batch lives until the
    // block ends and so spans all three clears.
    if (ProgressCount() == 0) {
        engine::PrefsStore::Batch batch;
        _cardHelperBuyDrinks.ClearPrefs();
        _cardHelperRentAHouse.ClearPrefs();
        _cardHelperInvitePeople.ClearPrefs();
    }
    _backgroundHandler.Initialize();
    _cardHelperBuyDrinks.Initialize();
    _cardHelperRentAHouse.Initialize();
    _cardHelperInvitePeople.Initialize();
}

void Story_Limo::OnUpdate() {
    _backgroundHandler.Update();
    // Keyboard keys only: on a phone the scenery stands still.
    if (engine::Input::GetKeyDown(engine::KeyCode::N))
        _backgroundHandler.StartMovement(kKeyAcceleration);
    if (engine::Input::GetKeyDown(engine::KeyCode::M))
        _backgroundHandler.StopMovement(kKeyAcceleration);
}

void Story_Limo::OnDestroy() {
    _backgroundHandler._tweenAcceleration.Kill();
    StoryMarketBase::OnDestroy();
}

void Story_Limo::OnCardBought(const Payload& payload) {
    Dispatch().Dispatch(*this, payload.As<StoryCard>());
}

void Story_Limo::StoryBegin() {
    StoryMarketBase::StoryBegin();
    steps::Animate(Limo_Idle);
    if (_landladyHelper) _landladyHelper->PlayAnim(GirlAnim::Limo_Idle, 0.05f);
    // A later visit skips Intro: the landlady is put at her idle point and the player goes
    // straight to begging.
    if (!steps::FirstVisit()) {
        if (_landlady && _pointIdleLandlady)
            _landlady->SetPositionAndRotation(_pointIdleLandlady->position(),
                                              _pointIdleLandlady->rotation());
        steps::Place(_pointBeg);
        StartRoutine(GoToBeg());
        return;
    }
    StartRoutine(Intro());
}

engine::Routine Story_Limo::Intro() {
    SetCamera(Cameras::Intro);
    steps::Story(true);
    steps::Place(_pointBeg);
    co_await GoToBeg();
    // Set after GoToBeg has finished, so an intro cut short is not recorded as passed.
    SetIsCinematicEntryPassed(true);
}

engine::Routine Story_Limo::GoToBeg() {
    SetCamera(Cameras::Idle);
    co_await steps::GoToBeg(*this, _pointBeg);
}

engine::Routine Story_Limo::CardBuyDrinks() {
    steps::Story(true);
    steps::CloseUp(_player, kCloseUpOffset, 25.0f, 2.0f, 0.0f);
    co_await Wait{1.0f};
    steps::Balloon(TalkingOwner::Player, "DRINKS ON ME!", "limoPlayerDrinks", 2.0f, 0.0f);
    // The line gets 2 s to itself, so the first stand appears 3 s after the card routine begins.
    co_await Wait{2.0f};
    co_await _cardHelperBuyDrinks.OnBought();
    co_await CardCompleted();
}

engine::Routine Story_Limo::CardInvitePeople() {
    steps::Story(true);
    co_await _cardHelperInvitePeople.OnBought();
    co_await CardCompleted();
}

engine::Routine Story_Limo::CardRentAHouse() {
    steps::Story(true);
    steps::CloseUp(_player, kCloseUpOffset, 25.0f, 3.0f, 0.0f);
    co_await _cardHelperRentAHouse.OnBought();
    steps::Balloon(TalkingOwner::Player, "I'VE ARRANGED THE HOUSE, WE CAN THROW A PARTY.",
                   "limoPlayerHouse", 2.0f, 0.0f);
    co_await Wait{2.0f};
    co_await CardCompleted();
}

engine::Routine Story_Limo::CardCompleted() {
    // The way back is handed over as a callable, so its routine is created only when the shared
    // step asks for it.
    return steps::CardCompleted(*this, [this] { return GoToBeg(); });
}

void Story_Limo::CardsCompleted(const Payload& payload) {
    StoryMarketBase::CardsCompleted(payload);
    // The day advances before the outro starts, so it does not depend on the outro running to its
    // end.
    GameLoop::NextDay();
    StartRoutine(Outro(CardDelay(payload)));
}

engine::Routine Story_Limo::Outro(float delay) {
    co_await steps::OutroGate(0.1f + delay);
    steps::Fade(3.0f);
    co_await Wait{1.5f};
    StoryEnd(true);
}

}  // namespace game
