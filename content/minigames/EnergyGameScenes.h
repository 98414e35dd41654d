#pragma once

#include <string_view>

namespace engine {
class CanvasGroup;
class Transform;
}  // namespace engine

namespace content {

// The road-crossing game: the strip of lanes, the cars and pickups, the finish, the scenery, the
// main character taken over by the game, and the shared end panel.
void BuildCrossyRoadScene();
// The cups game: three cups over the gifts, the cameras, the feedback sets of its states, the
// round title, and the shared end panel.
void BuildCupGameScene();
// The plank game: the towers, the ladder and the pickups, the main character taken over by the
// game, the camera on the last two towers, the rating pictures and the shared end panel.
void BuildPlankScene();

// An energy game's canvas: the in-game panel (with the energy counter) and the shared end panel
// that takes over at the play's end. Returns the in-game panel's object for the game's hints.
engine::Transform& AddEnergyGameCanvas(std::string_view canvasName);

void RegisterEnergyGameResources();
void RegisterPlankResources();

}  // namespace content
