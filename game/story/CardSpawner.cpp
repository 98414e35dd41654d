/*
 * Fills the card slots from the tier lists and keeps the per-run record of paid templates.
 * OnCreate builds that record and strips paid templates from the tiers, OnStart replays their
 * effects and shrinks the slots to zero, and OpeningRoutine makes the first fill after a short
 * wait. The single index currentCardIndex runs across all tiers, so the template lists must keep
 * their length once filling has begun. Cards stay invisible until ShowCards(true) scales the slots
 * up.
 */
#include "game/story/CardSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/framework/PerRun.h"
#include "game/story/CardObject.h"
#include "game/story/LockScript.h"

#include <algorithm>

namespace game {

namespace {

constexpr float kOpeningDelay = 0.5f;
constexpr float kShowTime = 0.15f;
constexpr float kLockScale = 1.4f;

struct CardSpawnerRun {
    std::vector<engine::Ref<CardObject>> usedCards;
    bool cardsAvailable = false;
    float chapterBeginTime = 0.0f;
};

CardSpawnerRun& Run() {
    return PerRun<CardSpawnerRun>();
}

bool Contains(const std::vector<engine::Ref<CardObject>>& cards, const CardObject* card) {
    return std::any_of(cards.begin(), cards.end(),
                       [card](const engine::Ref<CardObject>& c) { return c.Get() == card; });
}

CardObject* CardOf(const engine::Ref<engine::GameObject>& object) {
    return object ? object->GetComponent<CardObject>() : nullptr;
}

}  // namespace

bool CardSpawner::CardsAvailable() {
    return Run().cardsAvailable;
}

float CardSpawner::ChapterBeginTime() {
    return Run().chapterBeginTime;
}

const std::vector<engine::Ref<CardObject>>& CardSpawner::_UsedCards() {
    return Run().usedCards;
}

int CardSpawner::UsedRequiredCardCount() {
    auto& used = Run().usedCards;
    // Flags left by an earlier call are cleared first, or the cards marked then would be skipped
    // now.
    for (auto& card : used)
        if (card) card->IsCounted = false;
    int count = 0;
    // The first required card met stands for its group: it adds one and marks the used cards named
    // in its BoundedCards. With three required cards used and the first bound to the second, the
    // second is skipped and the result is 2.
    for (auto& card : used) {
        if (!card || card->IsCounted || !card->isReqiuared || !card->usedInCurrentStory) continue;
        ++count;
        card->IsCounted = true;
        const std::vector<std::string> bound = card->BoundedCards();
        for (auto& other : used)
            if (other && std::find(bound.begin(), bound.end(), other->taskName) != bound.end())
                other->IsCounted = true;
    }
    return count;
}

int CardSpawner::TotalCardCount() const {
    int count = 0;
    for (const CardList& tier : _cardLists) count += static_cast<int>(tier.Cards.size());
    return count;
}

void CardSpawner::OnCreate() {
    Run().usedCards.clear();
    // The dictionary is filled while Cards is still complete, because UpdateUsedCards(true) below
    // erases the paid templates and NextCard needs to see the whole tier.
    for (CardList& tier : _cardLists) {
        tier._dictCardObject.clear();
        for (auto& object : tier.Cards)
            if (CardObject* card = CardOf(object)) {
                card->EnsureTaskName();
                tier._dictCardObject.emplace_back(object, card);
            }
    }
    for (auto& card : characterCards) {
        if (!card) continue;
        // A character card doesn't count towards the chapter unless UpdateUsedCards finds it in a
        // tier as well.
        card->usedInCurrentStory = false;
        if (card->isUsed() && !Contains(Run().usedCards, card.Get()))
            Run().usedCards.push_back(card);
    }
    UpdateUsedCards(true);
}

void CardSpawner::UpdateUsedCards(bool remove) {
    for (CardList& tier : _cardLists) {
        for (auto& [object, card] : tier._dictCardObject) {
            if (!card) continue;
            if (!card->isUsed()) {
                card->usedInCurrentStory = false;
                continue;
            }
            card->usedInCurrentStory = true;
            if (!Contains(Run().usedCards, card.Get())) Run().usedCards.push_back(card);
            // Templates are erased only at scene start, before a card is dealt. Later calls pass
            // false, since a removal would shift the positions that currentCardIndex counts.
            if (remove) std::erase(tier.Cards, object);
        }
    }
}

void CardSpawner::MarkPaidCards() {
    UpdateUsedCards(false);
}

void CardSpawner::OnEnable() {
    AddEvent<&CardSpawner::ShowCards>(EventName::ShowCards);
    AddEvent<&CardSpawner::SpawnCard>(EventName::SpawnNewCard);
    AddEvent<&CardSpawner::ResetAllCards>(EventName::CardTasksCompleted);
    AddEvent<&CardSpawner::ResetCharacterCards>(EventName::DayChanged);
    AddEvent<&CardSpawner::UseCharacterCardsOnly>(EventName::CharacterChanged);
    AddEvent<&CardSpawner::UseCharacterCardsOnly>(EventName::WearNormalClothes);
    AddEvent<&CardSpawner::MarkPaidCards>(EventName::CardGoalAchieved);
    StartRoutine(OpeningRoutine());
}

void CardSpawner::OnStart() {
    for (auto& card : Run().usedCards)
        if (card)
            engine::RunContained("a card's restore", "CardSpawner",
                                 [&] { card->CardEffectImmadiatly(); });
    for (auto& slot : _cardPos)
        if (slot) slot->SetLocalScale(glm::vec3(0.0f));
}

void CardSpawner::SpawnCardOnStart() {
    StartRoutine(OpeningRoutine());
}

engine::Routine CardSpawner::OpeningRoutine() {
    co_await engine::Wait(kOpeningDelay);
    Run().chapterBeginTime = engine::Time::time();
    SpawnCard();
    co_await engine::EndOfFrame();
    InvokeEvent(EventName::CardsSpawnedOnStart);
}

// Walks the tiers as one numbered sequence. With tiers of 2 and 3 templates and an index of 2, the
// first tier uses up 0 and 1; if all its cards are paid, the second tier's first template is
// returned, otherwise null.
CardObject* CardSpawner::NextCard() const {
    int number = 0;
    for (const CardList& tier : _cardLists) {
        for (auto& object : tier.Cards) {
            if (number == currentCardIndex) return CardOf(object);
            ++number;
        }
        // Paid state is read from the dictionary, as Cards lacks the templates paid before this
        // scene. A tier without cards is not open and is passed over.
        const bool tierOpen =
            std::any_of(tier._dictCardObject.begin(), tier._dictCardObject.end(),
                        [](const auto& entry) { return entry.second && !entry.second->isUsed(); });
        if (tierOpen) return nullptr;  // the next tier waits for this one
    }
    return nullptr;
}

void CardSpawner::SpawnCard() {
    for (auto& slot : _cardPos) {
        // A slot with a child already shows a card and is left alone. The index stays put when
        // NextCard gives null, so a closed tier is tried again at the next call.
        if (!slot || slot->childCount() > 0 || currentCardIndex >= TotalCardCount()) continue;
        CardObject* card = NextCard();
        if (!card) continue;
        PutOnSlot(*card, *slot);
        ++currentCardIndex;
    }
}

void CardSpawner::PutOnSlot(const CardObject& card, engine::Transform& slot) {
    if (!_cardPrefab) {
        engine::Log::Error("CardSpawner has no card layout");
        return;
    }
    engine::ObjectBatch batch;
    engine::GameObject& copy = engine::Instantiate(_cardPrefab, &slot);
    copy.SetName(card.gameObject().name());
    CardObject* shown = copy.GetComponent<CardObject>();
    if (!shown) return;
    shown->CopyCardValuesFrom(card);
    if (!_lockObject) return;
    engine::GameObject& padlock = engine::Instantiate(_lockObject, &copy.transform());
    padlock.transform().SetLocalPosition(glm::vec3(0.0f));
    padlock.transform().SetLocalScale(glm::vec3(kLockScale));
    shown->lockScript = padlock.GetComponent<LockScript>();
}

// Compares task names, so a different object carrying the same name matches too.
bool CardSpawner::IsCharacterCard(const CardObject& card) const {
    return std::any_of(characterCards.begin(), characterCards.end(),
                       [&](const auto& c) { return c && c->taskName == card.taskName; });
}

void CardSpawner::ShowCards(bool show) {
    Run().cardsAvailable = show;
    for (auto& slot : _cardPos) {
        if (!slot) continue;
        // A scale tween still running from an earlier request would work against the new one.
        engine::Tweens::Kill(*slot);
        engine::Tweens::Scale(*slot, show ? 1.0f : 0.0f, kShowTime);
    }
}

void CardSpawner::ResetAllCards() {
    // Templates removed at scene start are reached through usedCards, hence the two passes. One
    // paid since then is in both lists and is reset twice.
    auto reset = [&](CardObject* card) {
        if (card && !IsCharacterCard(*card)) card->Reset();
    };
    for (CardList& tier : _cardLists)
        for (auto& object : tier.Cards) reset(CardOf(object));
    for (auto& card : Run().usedCards) reset(card.Get());
}

void CardSpawner::ResetCharacterCards() {
    for (auto& card : characterCards)
        if (card) card->Reset();
}

// Runs on CharacterChanged and WearNormalClothes and reapplies just the paid character cards;
// other paid effects are left as they are.
void CardSpawner::UseCharacterCardsOnly() {
    for (auto& card : Run().usedCards)
        if (card && IsCharacterCard(*card) && card->isUsed()) card->CardEffectImmadiatly();
}

}  // namespace game
