#pragma once

#include "content/story/StoryCards.h"

#include <vector>

namespace content {

inline constexpr int kLimousineRequiredCards = 3;
// The scenery's depth: twice one view, so it repeats without a seam.
inline constexpr float kLimousineSceneryDepth = 40.0f;

// The limousine's cards: the drinks, the guests and the house.
std::vector<TierDesign> LimousineTiers();

// The eleventh level scene: the limousine with the landlady, the drink stands and drinks, the
// guests to invite, the endless scenery and the chapter's cards.
void BuildLimousineScene();

}  // namespace content
