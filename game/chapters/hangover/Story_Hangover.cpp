/*
 * Plays the hangover chapter from its intro to its ending. Starting up restores the house from
 * saved flags, then the story either plays its intro or puts the player straight at the begin
 * point. A bought card goes through a dispatch table to its routine, which takes hold of the
 * story, runs a scene from one of the handlers and starts CardCompleted to bring the player back.
 * When the cards are done, the outro waits for the story to be free, clears the flags and ends the
 * level. The saved flags are the state shared with the handlers.
 */
#include "game/chapters/hangover/Story_Hangover.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/save/PrefsStore.h"
#include "game/chapters/kit/CameraSet.h"
#include "game/chapters/kit/CardDispatch.h"
#include "game/chapters/kit/ChapterFlags.h"
#include "game/chapters/kit/ChapterSteps.h"
#include "game/framework/SaveKeys.h"
#include "game/story/CharacterBlendAnimationManager.h"
#include "game/story/HangoverCard.h"
#include "game/story/LandladyHelper.h"
#include "game/story/NavMeshUtility.h"

namespace game {

using engine::Wait;
using enum CharacterAnimationSituation;
using steps::PositionOf;

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kDown{0.0f, -1.0f, 0.0f};
constexpr glm::vec3 kLeft{-1.0f, 0.0f, 0.0f};
constexpr glm::vec3 kRight{1.0f, 0.0f, 0.0f};
constexpr glm::vec3 kBack{0.0f, 0.0f, -1.0f};

// The table is built on the first call and kept. A new card needs a row here as well as a routine.
const CardDispatch<Story_Hangover, HangoverCard>& Dispatch() {
    static const CardDispatch<Story_Hangover, HangoverCard> kDispatch{
        {{HangoverCard::HouseKeeping, &Story_Hangover::HouseKeeping},
         {HangoverCard::WakePeopleUp, &Story_Hangover::WakePeopleUp},
         {HangoverCard::HideTheGiraffe, &Story_Hangover::HideTheGiraffe},
         {HangoverCard::FireTheCannon, &Story_Hangover::FireTheCannon}},
        "Implement new type of story card!"};
    return kDispatch;
}

// Two characters turned towards each other about the vertical axis.
void FaceEachOther(const engine::Ref<engine::Transform>& a, const engine::Ref<engine::Transform>& b,
                   float seconds) {
    if (!a || !b) return;
    // Both targets are positions taken at the time of the call, so a character that walks on
    // during the turn is not followed.
    const glm::vec3 at = a->position();
    steps::LookAt(a, b->position(), seconds);
    steps::LookAt(b, at, seconds);
}

}  // namespace

// A key that was never saved reads as 0, so the plea counts as not yet shown.
bool Story_Hangover::IsFocusedToCannonGuy() {
    return engine::PrefsStore::GetInt(SaveKeys::HangoverIsFocusedToCannonGuy, 0) == 1;
}

void Story_Hangover::SetIsFocusedToCannonGuy(bool focused) {
    engine::PrefsStore::SetInt(SaveKeys::HangoverIsFocusedToCannonGuy, focused ? 1 : 0);
}

// The handlers build the scene from these keys. Left set after the ending, they would open a
// replay with the house already repaired.
void Story_Hangover::ClearFlags() {
    ChapterFlags::Delete({SaveKeys::HangoverIsHouseCleaned, SaveKeys::HangoverDidCrowdWakeUp,
                          SaveKeys::HangoverIsGiraffeHidden, SaveKeys::HangoverIsCannonShooted,
                          SaveKeys::HangoverIsFocusedToCannonGuy});
}

void Story_Hangover::SetCamera(Cameras camera) {
    CameraSet{{Cameras::Note, _cameraNote},
              {Cameras::Idle, _cameraIdle},
              {Cameras::Intro, _cameraIntro},
              {Cameras::CloseUpPlayer, _cameraSleep}}
        .SetCamera(camera);
}

void Story_Hangover::OnEnable() {
    AddEvent<&Story_Hangover::OnCardBought>(EventName::StoryCardBought);
    StoryBase::OnEnable();
}

void Story_Hangover::OnStart() {
    StoryBase::OnStart();
    if (engine::Animator* animator = CharacterBlendAnimationManager::CharacterAnimator())
        animator->SetFloat("Dizziness", 1.0f);
    // No progress means a fresh start, so old flags must go before the four Initialize calls below
    // read them.
    if (ProgressCount() == 0) ClearFlags();
    _houseKeeping.Initialize();
    _hangoverCrowd.Initialize();
    _cannonHandler.Initialize();
    _giraffeHandler.Initialize();
    StartRoutine(WearSwimsuitSoon());
}

// The short wait sends the event after OnStart has returned instead of from inside it.
engine::Routine Story_Hangover::WearSwimsuitSoon() {
    co_await Wait{0.01f};
    InvokeEvent(EventName::WearSwimsuit, nullptr);
}

void Story_Hangover::OnCardBought(const Payload& payload) {
    const auto card = payload.As<HangoverCard>();
    if (card == HangoverCard::Undefined) {
        engine::Log::Warning("Card type not defined! ({})", gameObject().name());
        return;
    }
    Dispatch().Dispatch(*this, card);
}

void Story_Hangover::StoryBegin() {
    StoryBase::StoryBegin();
    // The entry flag is set as the last step of IntroCinematic, so an intro that is cut short
    // leaves it unset.
    if (ProgressCount() == 0 && !IsCinematicEntryPassed()) {
        StartRoutine(IntroCinematic());
        return;
    }
    steps::Place(_pointBeg);
    SetCamera(Cameras::Idle);
    steps::Story(false);
}

// The waits here add up to 12.95 s, plus 0.5 s for the lick when the giraffe is shown and the time
// of the walk back.
engine::Routine Story_Hangover::IntroCinematic() {
    SetCamera(Cameras::Intro);
    steps::Story(true);
    steps::Face(FaceActivity::SadSoft);
    steps::Place(_pointSleep);
    steps::Animate(HangoverSleep);
    co_await Wait{0.7f};

    SetCamera(Cameras::CloseUpPlayer);
    co_await _giraffeHandler.Lick();
    co_await Wait{0.25f};

    steps::Animate(HangoverWakeUp);
    co_await Wait{2.0f};

    steps::Balloon(TalkingOwner::Player, "WHERE AM I?", "playerHangover1", 1.0f, 0.0f);
    steps::CloseUp(_player, kUp * 0.6f, 45.0f, 1.0f, 2.0f);
    co_await Wait{3.0f};

    SetCamera(Cameras::Intro);
    // The walk is started, not awaited: the cut to the note comes 2 s later wherever the player
    // has got to.
    StartRoutine(MovePlayerTo(PositionOf(_pointNote)));
    co_await Wait{2.0f};

    SetCamera(Cameras::Note);
    steps::Face(FaceActivity::SadHard);
    co_await Wait{3.0f};

    SetCamera(Cameras::Idle);
    steps::Balloon(TalkingOwner::Player, "I NEED TO TIDY UP THE HOUSE!", "playerHangover2", 1.5f,
                   0.5f);
    steps::CloseUp(_player, kBack + kUp * 0.5f + kLeft * 0.25f, 60.0f, 1.0f, 1.0f,
                   PositionOf(_cameraNote) + kDown);
    co_await Wait{2.0f};

    co_await GoToBeg();
    SetIsCinematicEntryPassed(true);
}

// Card routines ----------------------------------------------------------------------------------

engine::Routine Story_Hangover::HouseKeeping() {
    steps::Story(true);
    // The cleaning runs beside this routine. It swaps the house at 0.5 s, the card completes at
    // 1.5 s, and the sparkles play at 3 s, when the cleaner's walk ends.
    StartRoutine(_houseKeeping.CleanTheHouse());
    co_await Wait{1.5f};
    StartRoutine(CardCompleted());
    co_await Wait{1.5f};
    _particleHandler.PlayCleanedSparkles();
}

engine::Routine Story_Hangover::WakePeopleUp() {
    steps::Story(true);
    steps::CloseUp(_pointWakeUpPeople, kUp * 0.5f, 30.0f, 5.0f, 3.0f,
                   PositionOf(_cameraIdle) + kRight);
    co_await MovePlayerTo(PositionOf(_pointWakeUpPeople));

    steps::Show(_bellL, true);
    steps::Show(_bellR, true);
    steps::Turn(_player, {0.0f, -180.0f, 0.0f}, 0.5f);
    steps::Balloon(TalkingOwner::Player, "WAKE UP!!!", "playerHangover5", 2.0f, 2.0f);
    steps::Face(FaceActivity::AngrySoft);
    steps::Animate(RingTheBell);
    co_await Wait{3.5f};

    // This takes only a frame, because the guests get up and leave on timers of their own. The
    // bells go at once, and some guests may still be asleep when the card completes 1.5 s later.
    co_await _hangoverCrowd.OnCrowdWokedUp(&_particleHandler, _player);

    steps::Show(_bellL, false);
    steps::Show(_bellR, false);
    steps::SetCharacterTrigger("Reset");
    co_await Wait{1.5f};
    StartRoutine(CardCompleted());
}

engine::Routine Story_Hangover::HideTheGiraffe() {
    steps::Story(true);
    co_await _giraffeHandler.HideTheGiraffe(&_particleHandler);
    StartRoutine(CardCompleted());
}

engine::Routine Story_Hangover::FireTheCannon() {
    steps::Story(true);
    co_await _cannonHandler.FireTheCannon();
    // The player's return starts now and does not wait for the man, who stays where he landed for
    // 2 s before walking out.
    StartRoutine(CardCompleted());
    co_await Wait{2.0f};
    _cannonHandler.MoveCannonGuyToOutside();
}

// Return routines --------------------------------------------------------------------------------

engine::Routine Story_Hangover::CardCompleted() {
    // The plea plays once, and not at all if the cannon was fired first, since FireTheCannon saves
    // its flag before this runs. A card that finishes while progress still reads 0 leaves it for
    // the next one. The flag is set before the waits so that a second card finishing meanwhile
    // cannot start it again.
    if (ProgressCount() != 0 && !CannonHandler::IsCannonShooted() && !IsFocusedToCannonGuy()) {
        SetIsFocusedToCannonGuy(true);
        co_await Wait{1.0f};
        co_await _cannonHandler.FocusToCannonGuy();
    }
    co_await steps::CardCompleted(*this, [this] { return GoToBeg(); });
}

engine::Routine Story_Hangover::GoToBeg() {
    co_await steps::GoToBeg(*this, _pointBeg);
}

// Chapter end ------------------------------------------------------------------------------------

void Story_Hangover::CardsCompleted(const Payload& payload) {
    StoryBase::CardsCompleted(payload);
    StartRoutine(Outro(CardDelay(payload)));
}

engine::Routine Story_Hangover::Outro(float delay) {
    co_await steps::OutroGate(0.1f + delay);
    // Cleared once the last card's scene has let go of the story, so it has read them.
    ClearFlags();
    co_await Wait{1.0f};

    LandlordWalksIn();
    co_await Wait{1.5f};

    steps::CloseUp(_landlord, kUp + kLeft * 0.5f, 50.0f, 0.5f, 2.0f);
    co_await Wait{0.5f};

    steps::Balloon(TalkingOwner::Landlord, "CLEAN ENOUGH!", "landLordHangover1", 2.0f, 1.0f);
    co_await Wait{2.0f};

    steps::Balloon(TalkingOwner::Player, "THANKS!", "playerHangover3", 1.0f, 1.0f);
    // Without a helper this stays empty: she is not switched on and nobody turns, but the routine
    // still goes on to StoryEnd.
    engine::Ref<engine::Transform> landlady =
        _landladyHelper ? &_landladyHelper->transform() : nullptr;
    if (landlady) landlady->gameObject().SetActive(true);
    // This walk is awaited, unlike the landlord's, so the two turn to each other only after it.
    co_await steps::NpcWalk(_landladyNavMeshUtility, PositionOf(_player) + kRight);

    FaceEachOther(landlady, _player, 0.5f);
    steps::Balloon(TalkingOwner::LandladyGirl, "DO YOU WANT TO GO TO THE BEACH?",
                   "landLadyHangover1", 2.0f, 0.0f);
    steps::CloseUp(landlady, kUp + kRight, 50.0f, 0.5f, 2.0f);
    co_await Wait{2.0f};

    steps::Balloon(TalkingOwner::Player, "ABSOLUTELY!", "playerHangover4", 2.0f, 0.0f);
    co_await Wait{2.0f};

    // The fade is not awaited; the level ends 1.5 s after it begins.
    steps::Fade(3.0f);
    co_await Wait{1.5f};
    StoryEnd(false);
}

// The landlord walks in and, once there, faces the player; nothing waits for him.
void Story_Hangover::LandlordWalksIn() {
    if (_landlord) _landlord->gameObject().SetActive(true);
    if (_landlordAnimator) _landlordAnimator->CrossFade("RichWalk", 0.0f);
    if (!_landlordNavMeshUtility) return;
    // The callback runs after this method has returned, so it carries its own Refs and checks them
    // on arrival.
    engine::Ref<engine::Animator> animator = _landlordAnimator;
    engine::Ref<engine::Transform> landlord = _landlord;
    engine::Ref<engine::Transform> player = _player;
    // He stops one unit to the left of the begin point: for a point at (4, 0, 2) that is (3, 0,
    // 2).
    _landlordNavMeshUtility->MoveTo(PositionOf(_pointBeg) + kLeft, [animator, landlord, player] {
        if (animator) animator->CrossFade("RichIdle", 0.1f);
        FaceEachOther(player, landlord, 1.0f);
    });
}

}  // namespace game
