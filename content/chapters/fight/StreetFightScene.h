#pragma once

#include "content/story/StoryCards.h"

#include <vector>

namespace content {

// The fight is built for five attacks: the fifth beats the big gangster.
inline constexpr int kStreetFightRequiredCards = 5;

// The six fight moves, any five of which win the fight.
std::vector<TierDesign> StreetFightTiers();

// The tenth level scene: the street where a gang threatens the landlady, with the gang, the
// props the character throws, the waiting and fight spots, the mysterious man reading his paper
// and the six move cards.
void BuildStreetFightScene();

}  // namespace content
