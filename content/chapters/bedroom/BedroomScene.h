#pragma once

#include "content/story/StoryCards.h"

#include <vector>

namespace content {

inline constexpr int kBedroomRequiredCards = 3;

// The bedroom's cards: the bed, the walls and the decoration.
std::vector<TierDesign> BedroomTiers();

// The sixth level scene: the landlady's bedroom with its old and new items, her phone, the bed
// poses and the chapter's cards.
void BuildBedroomScene();

}  // namespace content
