#pragma once

namespace engine {
class Button;
class WalkInput;
}  // namespace engine

namespace content {

// The HUD of a level scene: level, diamonds and energy with their fly-to-counter icons, the
// character's level and experience bar with the day, the offers, the energy and level-end
// panels and the result screens. A story locks the stats button.
void AddHud(engine::Button& statsButton);

// The HUD of the meta house: diamonds, the walking stick that drives the player (shown while
// joystick walking is on) and the success screen's object, which carries the floating texts.
void AddMetaHouseHud(engine::WalkInput& walking);

// The virtual cameras that frame the beggar: while begging, for the beg-level offer and for the
// stats window.
void AddBegCameras();

// Registers the icon prefabs the HUD's bursts copy.
void RegisterHudResources();

}  // namespace content
