#pragma once

#include "content/story/StoryCards.h"

#include <vector>

namespace content {

inline constexpr int kBeachRequiredCards = 4;

// The beach's cards: the sunscreen, the swim ring, the sunbed and the king's lifesaver.
std::vector<TierDesign> BeachTiers();

// The thirteenth level scene: the hot sand with the sunbathing landlady, the gang, the
// mysterious man with his paper, the sea with the swim points and the chapter's cards.
void BuildBeachScene();

}  // namespace content
