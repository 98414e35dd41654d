#pragma once

#include "engine/scene/Resources.h"

#include <glm/vec3.hpp>

#include <span>

namespace game {
class LetterController;
class WalletDropper;
}  // namespace game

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

// The walker who drops a wallet near the beggar, with the wallet's rewarded bubble.
engine::Prefab WalletWalkerPrefab();
// The wallet's walker walks along the path (world points) and drops it at the waypoint of that
// index.
game::WalletDropper& AddWalletDropper(std::span<const glm::vec3> path, int triggerIndex);

// The level scene's letters: whether a passer-by will bring one, and the tap that opens it.
game::LetterController& AddLetters(bool hasLetter);

}  // namespace content
