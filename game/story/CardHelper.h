#pragma once

#include "engine/core/Routine.h"
#include "game/story/StoryCard.h"

#include <string>

namespace game {

// The base of a chapter's per-card scene helper: the card it stands for and the card's saved
// bought flag. Subclasses show the bought state and play the purchase.
class CardHelper {
public:
    // Scene values
    StoryCard _cardEnum = StoryCard::Undefined;

    virtual ~CardHelper() = default;

    // "Story_Is{card}Bought", the card being the member's name (its number when it has none).
    std::string IsBoughtString() const;
    // Only a stored 1 is bought.
    bool IsBought() const;
    void SetIsBought(bool bought) const;
    StoryCard storyCard() const { return _cardEnum; }

    // Shows the bought state at once when the card is bought.
    virtual void Initialize() {}
    // Marks the card bought and plays the purchase; the chapter waits for it.
    virtual engine::Routine OnBought();
    // Forgets the bought flag.
    virtual void ClearPrefs();
};

}  // namespace game
