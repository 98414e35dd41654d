#pragma once

namespace content {

// The HUD of a level scene: level, diamonds and energy with their fly-to-counter icons, the
// character's level and experience bar with the day.
void AddHud();

// The virtual cameras that frame the beggar: while begging, for the beg-level offer and for the
// stats window.
void AddBegCameras();

// Registers the icon prefabs the HUD's bursts copy.
void RegisterHudResources();

}  // namespace content
