#pragma once

#include "content/story/StoryCards.h"

#include <vector>

namespace content {

inline constexpr int kBeachNightRequiredCards = 4;

// The beach night's cards: the guitar, the bonfire, the chairs and the sky lantern.
std::vector<TierDesign> BeachNightTiers();

// The fifteenth level scene: the beach at night with the landlady, the campfire circle, the
// chairs, the dock with its lanterns, the flying saucer and the chapter's cards.
void BuildBeachNightScene();

}  // namespace content
