#pragma once

namespace content {

// The character's progress in a level scene: the level manager, the HUD's stats button with its
// badge, and the stats window with the four upgrade stats.
void AddCharacterProgress();

// Registers the sprites the stats window shows.
void RegisterStatsSprites();

}  // namespace content
