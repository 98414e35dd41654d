#pragma once

namespace engine {
class Button;
}

namespace content {

// The character's progress in a level scene: the level manager, the HUD's stats button with its
// badge and hint, and the stats window with the four upgrade stats. Returns the stats button.
engine::Button& AddCharacterProgress();

// Registers the sprites the stats window shows.
void RegisterStatsSprites();

}  // namespace content
