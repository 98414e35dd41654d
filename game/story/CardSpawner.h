#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Resources.h"
#include "game/framework/ScriptBase.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class CardObject;

// One tier of a chapter's cards.
struct CardList {
    // The tier's card templates in order; the paid ones are taken out when the scene starts.
    std::vector<engine::Ref<engine::GameObject>> Cards;
    // Every card of the tier, paid or not, in the tier's order: template -> its card.
    std::vector<std::pair<engine::Ref<engine::GameObject>, engine::Ref<CardObject>>>
        _dictCardObject;
};

// Keeps the three card slots filled with the chapter's cards, tier by tier: a tier's cards appear
// once every card of the earlier tiers is paid. Counts the chapter's paid required cards and
// restores the end state of the paid ones when a scene starts.
//
// Card templates are inactive scene objects carrying their design values; a slot shows a copy
// built from the card layout.
class CardSpawner : public ScriptBase {
public:
    // Scene values
    std::vector<engine::Ref<engine::Transform>> _cardPos;  // the three slots, in order
    std::vector<CardList> _cardLists;                      // the tiers, in order
    std::vector<engine::Ref<CardObject>> characterCards;   // cards whose effect is on the character
    engine::Prefab _lockObject;                            // padlock put on every new card
    engine::Prefab _cardPrefab;                            // the layout a shown card is built from

    // The chapter's progress: the required cards paid in this chapter, alternatives counted once.
    static int UsedRequiredCardCount();
    // The last show request.
    static bool CardsAvailable();
    // Game clock time when the chapter's first cards were put into the slots.
    static float ChapterBeginTime();
    // The paid card templates of this chapter and the paid character cards.
    static const std::vector<engine::Ref<CardObject>>& _UsedCards();

    // Cards remaining in all tiers.
    int TotalCardCount() const;
    void SpawnCardOnStart();
    // Fills every empty slot with the next card, as far as the tiers allow.
    void SpawnCard();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;

private:
    void UpdateUsedCards(bool remove);
    void MarkPaidCards();
    CardObject* NextCard() const;
    void PutOnSlot(const CardObject& card, engine::Transform& slot);
    bool IsCharacterCard(const CardObject& card) const;
    void ShowCards(bool show);
    void ResetAllCards();
    void ResetCharacterCards();
    void UseCharacterCardsOnly();
    engine::Routine OpeningRoutine();

    int currentCardIndex = 0;
};

}  // namespace game
