#pragma once

#include "content/story/StoryCards.h"

#include <vector>

namespace content {

inline constexpr int kHangoverRequiredCards = 4;

// The hangover's cards: the cleaner, the bells and the cannon, then the giraffe.
std::vector<TierDesign> HangoverTiers();

// The twelfth level scene: the wrecked house the morning after the party, with its guests asleep
// on the floor, the giraffe, the cannon with the man hanging next to it, the cleaner, the
// landlord and the landlady, and the chapter's cards.
void BuildHangoverScene();

}  // namespace content
