#pragma once

#include "content/story/StoryCards.h"

#include <glm/glm.hpp>

#include <vector>

namespace content {

inline constexpr int kMarketTwoRequiredCards = 4;
// The cart's way out: it starts at the first node, passes the exit doors at the seventh.
inline constexpr int kMarketTwoPathNodes = 8;

// The second market episode's cards: the hat, the wig, the dress and the fireworks.
std::vector<TierDesign> MarketTwoTiers();

// The nineteenth level scene: the market with its shelves and four agents, the clothes to take,
// the fireworks, the cart with its path through the exit doors and windows, and the crowd.
void BuildMarketTwoScene();

}  // namespace content
