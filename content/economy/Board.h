#pragma once

#include "engine/scene/Resources.h"

#include <glm/vec3.hpp>

#include <array>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {
class AutoMergeController;
class BegController;
class GridManager;
class GridTotalValueCalculator;
class MoneySpawner;
class MoniesController;
class RaycastManager;
}  // namespace game

namespace content {

// The board's layers: notes are picked on one, cells dropped on another, and the cross-hair slides
// on a third. Cards keep their own layer.
inline constexpr int kMoneyLayer = 10;
inline constexpr int kGridLayer = 11;
inline constexpr int kCrossHairLayer = 12;
// A letter lying on the board is tapped open on a layer of its own.
inline constexpr int kLetterLayer = 9;

// Dollars of each note tier, Level1 to Level12.
inline constexpr std::array<int, 12> kNoteCash{1,   3,   8,    20,   50,   120,
                                               250, 600, 1500, 3200, 7000, 15000};

// The board's geometry: four rows of four cells, in the board's own space.
inline constexpr int kBoardColumns = 4;
inline constexpr int kBoardRows = 4;
inline constexpr float kCellSpacingX = 0.9f;
inline constexpr float kCellSpacingZ = 0.6f;
// The surface the carried note slides on, above the cells.
inline constexpr float kCrossHairSurfaceY = 0.25f;
// Where the card slots stand, behind the board's top row.
inline constexpr glm::vec3 kCardSlotsOffset{0.0f, 0.7f, 1.9f};
// Where the board stands in the level scenes, in front of the main camera.
inline constexpr glm::vec3 kLevelBoardPosition{0.0f, 3.5f, -4.0f};

// The note template (twelve tier looks and the letter), the cell template and the rewarded
// bubble ("MoneyRewardedBubble"), registered as resources.
engine::Prefab NotePrefab();
engine::Prefab CellPrefab();
void RegisterBoardResources();

// The merge board and what works it: cells, spawner, cash table, drag and drop with its
// cross-hair, auto-merge, the total text and the board camera.
struct Board {
    engine::GameObject* root = nullptr;
    game::GridManager* gridManager = nullptr;
    game::MoneySpawner* spawner = nullptr;
    game::MoniesController* monies = nullptr;
    game::RaycastManager* raycast = nullptr;
    game::AutoMergeController* autoMerge = nullptr;
    game::GridTotalValueCalculator* total = nullptr;
};
Board BuildBoard(const glm::vec3& position);

// The begging character: its animator, face, begging and the begging props. Begging blocks the
// level (the story flag) until its chapter releases it, so only scenes with a chapter hold one.
game::BegController& BuildBeggar(const glm::vec3& position);

// The objects that turn the engine's touches into the bus's touch events, with the developers'
// hidden gestures on them.
void AddTouchInput();

// The board and the touch input in a level scene.
void AddBoardToLevel();

}  // namespace content
