#pragma once

#include "content/story/StoryCards.h"

#include <vector>

namespace content {

inline constexpr int kHousePurchaseRequiredCards = 1;

// The house purchase's one card.
std::vector<TierDesign> HousePurchaseTiers();

// The third level scene: the street in front of the house for sale, with the chapter's card.
void BuildHousePurchaseScene();

}  // namespace content
