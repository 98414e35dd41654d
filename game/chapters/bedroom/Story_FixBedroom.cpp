/*
 * Runs a chapter in which each bought card swaps a group of old room items for new ones. On start
 * every item group is registered under its card and shown in its bought or unbought state, before
 * any card can be looked up. A bought-card event goes through a table to that card's routine,
 * which widens the shot, awaits the swap and returns the player to begging. When all cards are
 * done, a timed closing scene runs and ends the level.
 */
#include "game/chapters/bedroom/Story_FixBedroom.h"

#include "engine/core/EnumName.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "game/chapters/kit/CardDispatch.h"
#include "game/chapters/kit/ChapterSteps.h"
#include "game/story/LandladyHelper.h"
#include "game/story/NavMeshUtility.h"

namespace game {

using engine::Wait;
using enum CharacterAnimationSituation;

namespace {

constexpr glm::vec3 kCloseUpOffset{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kLastCloseUpOffset{0.0f, 0.5f, 0.0f};
// A world-space offset, not turned by her facing: from z = 5 she walks to z = 2.
constexpr glm::vec3 kLandladyWalkOff{0.0f, 0.0f, -3.0f};

const CardDispatch<Story_FixBedroom, StoryCard>& Dispatch() {
    // Built on the first call and then shared; it holds member pointers, so the chapter instance
    // is passed in with each dispatch.
    static const CardDispatch<Story_FixBedroom, StoryCard> kDispatch{
        {{StoryCard::FixBedroom_FixBed, &Story_FixBedroom::FixBed},
         {StoryCard::FixBedroom_FixWalls, &Story_FixBedroom::FixWalls},
         {StoryCard::FixBedroom_DecorateRoom, &Story_FixBedroom::DecorateRoom}},
        "Implement new type of story card!"};
    return kDispatch;
}

void PlaceAt(const engine::Ref<engine::Transform>& who, const engine::Ref<engine::Transform>& at) {
    if (who && at) who->SetPositionAndRotation(at->position(), at->rotation());
}

}  // namespace

// Room items -------------------------------------------------------------------------------------

void Story_FixBedroom::BedItem::Initialize() {
    const bool bought = IsBought();
    for (const ItemPair& pair : _itemPairs) {
        steps::Show(pair.OldItem, !bought);
        // An unbought card leaves the blocking item as the scene has it; this method hides it but
        // does not show it again.
        if (bought) steps::Show(pair.BlockedItem, false);
        steps::Show(pair.NewItem, bought);
    }
}

engine::Routine Story_FixBedroom::BedItem::OnBought() {
    // Marked before the first wait, so if the cascade is cut short, a later Initialize still shows
    // the finished state.
    SetIsBought(true);
    co_await Wait{1.0f};
    for (const ItemPair& pair : _itemPairs) {
        steps::Show(pair.OldItem, false);
        steps::Show(pair.BlockedItem, false);
        // Particles need a new item to play with. A pair without one still takes its 0.1 s, so
        // three pairs last 1 + 0.3 + 1 = 2.3 s.
        if (pair.NewItem) {
            pair.NewItem->SetActive(true);
            if (pair.ParticleSystem) pair.ParticleSystem->Play();
        }
        co_await Wait{0.1f};
    }
    co_await Wait{1.0f};
}

// Chapter ----------------------------------------------------------------------------------------

void Story_FixBedroom::SetCamera(Cameras camera) const {
    Shots({{Cameras::WideAngle, _roomCamera}}).SetCamera(camera);
}

// Uses find rather than operator[], which would insert a null entry for an unknown card.
Story_FixBedroom::BedItem* Story_FixBedroom::ItemOf(StoryCard card) {
    auto found = _dictBedItems.find(card);
    return found == _dictBedItems.end() ? nullptr : found->second;
}

void Story_FixBedroom::OnEnable() {
    AddEvent<&Story_FixBedroom::OnCardBought>(EventName::StoryCardBought);
    StoryMarketBase::OnEnable();
}

void Story_FixBedroom::OnStart() {
    StoryMarketBase::OnStart();
    // Without progress, leftover bought marks are cleared first, because Initialize below reads
    // them to choose what to show.
    if (ProgressCount() == 0)
        for (BedItem& item : _cardHelperBedItems) item.ClearPrefs();
    for (BedItem& item : _cardHelperBedItems) {
        // The map keeps addresses of vector elements, so _cardHelperBedItems must not grow or be
        // reassigned afterwards. If two items share a card, the first stays in the map; the second
        // is initialized but ItemOf cannot reach it.
        _dictBedItems.try_emplace(item._cardEnum, &item);
        item.Initialize();
    }
}

void Story_FixBedroom::OnCardBought(const Payload& payload) {
    Dispatch().Dispatch(*this, payload.As<StoryCard>());
}

void Story_FixBedroom::StoryBegin() {
    StoryMarketBase::StoryBegin();
    // Intro awaits GoToBeg itself, so the early return keeps a second begging routine from
    // starting beside it.
    if (steps::FirstVisit()) {
        StartRoutine(Intro());
        return;
    }
    PlaceAt(_landlady, _pointIdleLandlady);
    steps::Place(_pointBeg);
    StartRoutine(GoToBeg());
}

engine::Routine Story_FixBedroom::Intro() {
    SetCamera(Cameras::Intro);
    steps::Story(true);
    steps::Place(_pointBeg);
    co_await Wait{0.5f};

    // Started, not awaited: the walk runs under the camera change, and the fixed 2.5 s below, not
    // her arrival point, decides when begging begins.
    if (_pointBeg) StartRoutine(MovePlayerTo(_pointBeg->position()));
    SetCamera(Cameras::Idle);
    co_await Wait{2.5f};

    co_await GoToBeg();
    // Set last, so an intro that is cut short does not count as passed.
    SetIsCinematicEntryPassed(true);
}

engine::Routine Story_FixBedroom::GoToBeg() {
    SetCamera(Cameras::Idle);
    co_await steps::GoToBeg(*this, _pointBeg);
}

// A card without items logs a warning and returns normally, so the calling routine still reaches
// CardCompleted and the chapter goes on.
engine::Routine Story_FixBedroom::Renovate(StoryCard card) {
    if (BedItem* item = ItemOf(card))
        co_await item->OnBought();
    else
        engine::Log::Warning("{}: no room items for {}", gameObject().name(),
                             engine::EnumToString(card));
}

engine::Routine Story_FixBedroom::FixBed() {
    steps::Story(true);
    SetCamera(Cameras::WideAngle);
    // Awaited to the end, so the decoration is reapplied after the bed's last swap. This matters
    // when the decoration was bought first; an unbought one is skipped, since Initialize would
    // show its old items.
    co_await Renovate(StoryCard::FixBedroom_FixBed);
    // The decoration is laid over the new bed.
    if (BedItem* decoration = ItemOf(StoryCard::FixBedroom_DecorateRoom);
        decoration && decoration->IsBought())
        decoration->Initialize();
    co_await CardCompleted();
}

engine::Routine Story_FixBedroom::FixWalls() {
    steps::Story(true);
    SetCamera(Cameras::WideAngle);
    co_await Renovate(StoryCard::FixBedroom_FixWalls);
    co_await CardCompleted();
}

engine::Routine Story_FixBedroom::DecorateRoom() {
    steps::Story(true);
    SetCamera(Cameras::WideAngle);
    co_await Renovate(StoryCard::FixBedroom_DecorateRoom);
    co_await CardCompleted();
}

// Not a coroutine itself: it passes back the shared step's routine for the caller to await, and
// the lambda supplies this chapter's own way back to begging.
engine::Routine Story_FixBedroom::CardCompleted() {
    return steps::CardCompleted(*this, [this] { return GoToBeg(); });
}

void Story_FixBedroom::CardsCompleted(const Payload& payload) {
    StoryMarketBase::CardsCompleted(payload);
    StartRoutine(Outro(CardDelay(payload)));
}

engine::Routine Story_FixBedroom::Outro(float delay) {
    co_await steps::OutroGate(0.1f + delay);
    SetCamera(Cameras::Idle);
    co_await Wait{3.0f};

    steps::CloseUp(_landlady, kCloseUpOffset, 30.0f, 2.0f, 0.0f);
    steps::Balloon(TalkingOwner::LandladyGirl, "WOULD YOU LIKE TO COME ON BED?",
                   "fixBedroomLandlady", 3.0f, 0.0f);
    co_await Wait{2.0f};
    steps::CloseUp(_player, kCloseUpOffset, 30.0f, 2.0f, 0.0f);
    steps::Balloon(TalkingOwner::Player, "ABSOLUTELY!", "playerHangover4", 1.5f, 0.0f);
    co_await Wait{2.0f};

    // The camera cut and both placements come half a second into the fade; done before it, the
    // jump to the bed would be in plain view.
    steps::Fade(1.0f);
    co_await Wait{0.5f};
    SetCamera(Cameras::Outro);
    steps::Place(_pointBedPlayer);
    PlaceAt(_landlady, _pointBedLandlady);
    steps::Animate(FixBedroom_KissTheGirl);
    if (_landladyHelper) _landladyHelper->FixBedroom_KissThePlayer();
    co_await Wait{6.0f};

    steps::Show(_landladyPhone, true);
    steps::Balloon(TalkingOwner::LandladyGirl, "MY PHONE IS RINGING", "fixBedroomPhone", 1.0f,
                   0.0f);
    co_await Wait{6.0f};

    // Parented to her, the camera travels along on her walk; it is detached again once the walk is
    // over.
    if (_outroCamera && _landlady) _outroCamera->transform().SetParent(_landlady.Get());
    // Awaited, so the phone disappears and her next line starts after the walk. Without a helper
    // or its NavMeshUtility the walk is skipped and the scene continues at once.
    if (_landladyHelper && _landladyHelper->NavMeshUtility && _landlady)
        co_await _landladyHelper->NavMeshUtility->MoveToRoutine(_landlady->position() +
                                                                kLandladyWalkOff);
    steps::Show(_landladyPhone, false);
    steps::Balloon(TalkingOwner::LandladyGirl, "CAN YOU PICK ME UP BY CAR?",
                   "fixBedroomLandladyOutro", 2.0f, 0.0f);
    if (_outroCamera) _outroCamera->transform().SetParent(nullptr);
    co_await Wait{2.0f};

    steps::CloseUp(_player, kLastCloseUpOffset, 25.0f, 2.5f, 0.0f);
    steps::Balloon(TalkingOwner::Player, "OF COURSE! I WILL", "fixBedroomPlayer", 2.0f, 0.0f);
    co_await Wait{1.0f};
    steps::Fade(3.0f);
    co_await Wait{1.5f};
    StoryEnd(false);
}

}  // namespace game
