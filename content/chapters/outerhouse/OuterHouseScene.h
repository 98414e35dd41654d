#pragma once

#include "content/story/StoryCards.h"

#include <vector>

namespace content {

inline constexpr int kOuterHouseRequiredCards = 4;

// The fourth level scene: the landlady in front of her run-down house, with the exterior repair
// cards.
void BuildOuterHouseScene();

}  // namespace content
