#pragma once

#include <string_view>

#include <string>

namespace engine {
class CanvasGroup;
class FeedbackSet;
class ParticleSystem;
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
// The drift game: its tracks (one played per load), the car, the poles and pickups, the finish,
// the hints and the shared end panel.
void BuildDriftGameScene();

// An energy game's canvas: the in-game panel (with the energy counter) and the shared end panel
// that takes over at the play's end. Returns the in-game panel's object for the game's hints.
engine::Transform& AddEnergyGameCanvas(std::string_view canvasName);

// A named feedback set, or a particle effect (looping or not), as a new child of the parent.
engine::FeedbackSet& AddFeedbackSet(engine::Transform& parent, std::string name);
engine::ParticleSystem& AddParticleSystem(engine::Transform& parent, std::string name,
                                          bool loop = false);

void RegisterEnergyGameResources();
void RegisterPlankResources();
void RegisterDriftResources();

}  // namespace content
