#pragma once

#include "content/story/StoryCards.h"

#include <vector>

namespace content {

inline constexpr int kClubRequiredCards = 3;
// The club's card that is not required: the player's new shirt, free again after the chapter.
inline constexpr const char* kClubAccessoryCard = "Chapter7_PartyShirt";

// The club's cards: the three seduce attempts (dance, flowers, ring), all required, and the
// accessory card.
std::vector<TierDesign> ClubTiers();

// The ninth level scene: inside the club, with the girl, the dance floor, the cards and the
// chapter.
void BuildClubScene();

}  // namespace content
