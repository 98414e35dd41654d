#pragma once

#include "content/story/StoryCards.h"

#include <vector>

namespace content {

inline constexpr int kRestaurantRequiredCards = 5;
// What each meal adds to the hunger bar (of 100).
inline constexpr float kMeatHunger = 60.0f;
inline constexpr float kSmallPortionHunger = 15.0f;

// The restaurant's cards: the steak, the fancy meal and the three requests to the chef.
std::vector<TierDesign> RestaurantTiers();

// The second level scene: the restaurant with its doors, the player's table and chair, the hunger
// bar, the chef at the bar with his props, the seated guests, the mysterious man's table and the
// chapter's cards.
void BuildRestaurantScene();

}  // namespace content
