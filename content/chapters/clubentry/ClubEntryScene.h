#pragma once

#include "content/story/StoryCards.h"

#include <vector>

namespace content {

inline constexpr int kClubEntryRequiredCards = 4;

// The club entry's cards: the three attempts to get in (tip the bouncer, dance, the limousine)
// and a new look, all required.
std::vector<TierDesign> ClubEntryTiers();

// The eighth level scene: the street in front of the night club, with the bouncer, the club's
// door, the queue, the limousine, the car that brings the girl, the girl, the cards and the
// chapter.
void BuildClubEntryScene();

}  // namespace content
