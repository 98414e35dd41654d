#pragma once

#include "content/story/StoryCards.h"

#include <vector>

namespace content {

inline constexpr int kSpaceOneRequiredCards = 3;
// The two guardians' names, which form their saved keys.
inline constexpr const char* kSpaceGuardianA = "GuardA";
inline constexpr const char* kSpaceGuardianB = "GuardB";

// The first space episode's cards: the toilet paper, the distraction and the space weapon.
std::vector<TierDesign> SpaceOneTiers();

// The sixteenth level scene: the alien station with the two pods, the mysterious man at the
// pod console, the two patrolling guardians, the space-travel set of the intro and the cards.
void BuildSpaceOneScene();

}  // namespace content
