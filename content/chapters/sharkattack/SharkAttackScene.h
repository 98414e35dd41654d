#pragma once

#include "content/story/StoryCards.h"

#include <vector>

namespace content {

inline constexpr int kSharkAttackRequiredCards = 4;

// The shark attack's cards: the boxing gloves, the sausage, the snorkel and the baseball bat.
std::vector<TierDesign> SharkAttackTiers();

// The fourteenth level scene: the player on a duck ring at sea, the landlady on the beach, the
// shark with its intro and idle paths, the undersea look and the chapter's cards.
void BuildSharkAttackScene();

}  // namespace content
