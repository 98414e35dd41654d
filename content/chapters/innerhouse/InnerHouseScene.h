#pragma once

#include "content/story/StoryCards.h"

#include <vector>

namespace content {

inline constexpr int kInnerHouseRequiredCards = 5;

// The fifth level scene: inside the landlady's house, with the indoor repair cards.
void BuildInnerHouseScene();

}  // namespace content
