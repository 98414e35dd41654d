#pragma once

#include "content/story/StoryCards.h"

#include <vector>

namespace content {

inline constexpr int kChapter1RequiredCards = 5;

// Chapter one's cards, cheap to dear, all required: clean up to get past the bouncer.
std::vector<TierDesign> Chapter1Tiers();

// The first level scene: the street in front of the restaurant, with the level's shell, the
// bouncer and the door, the three card slots with chapter one's cards, the balloons, the
// body-type panel, the screen fade and the chapter.
void BuildChapter1Scene();

}  // namespace content
