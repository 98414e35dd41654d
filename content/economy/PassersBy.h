#pragma once

#include "engine/scene/Resources.h"

namespace content {

// Where a passer-by stands while it waits for its walk: its height is the street's.
inline constexpr float kStreetHeight = 0.0f;
// When the throw animation lets the note go, in seconds into the throw.
inline constexpr float kThrowRelease = 0.35f;
inline constexpr float kThrowLength = 1.2f;
// The note's place in the left hand.
inline constexpr float kNoteInHand = 0.05f;

// The passers-by's pool: four passers-by with three looks each and the rich passer-by with his
// rewarded offer, under their controller ("Helper Girls").
engine::Prefab HelperGirlsPrefab();
void RegisterPassersByResources();

// The passers-by in a level scene.
void AddPassersByToLevel();

}  // namespace content
