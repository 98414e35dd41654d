#pragma once

#include "content/story/StoryCards.h"

#include <vector>

namespace content {

inline constexpr int kMarketOneRequiredCards = 3;

// The first market episode's cards: the noodles, the skateboard and the disguise.
std::vector<TierDesign> MarketOneTiers();

// The eighteenth level scene: the woods with the wreck and the garbage container, the market's
// doors, the market inside with its four agents, the skateboard, the noodles and the disguise.
void BuildMarketOneScene();

}  // namespace content
