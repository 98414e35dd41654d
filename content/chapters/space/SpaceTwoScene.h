#pragma once

#include "content/story/StoryCards.h"

#include <vector>

namespace content {

inline constexpr int kSpaceTwoRequiredCards = 5;

// The second space episode's cards: the rocket's hull, rockets, wings, fuel tank and engines.
std::vector<TierDesign> SpaceTwoTiers();

// The seventeenth level scene: the alien market with the rocket on its stand, the five forge
// keepers at their stalls, the landlady, the alien celebrity of the outro and the cards.
void BuildSpaceTwoScene();

}  // namespace content
