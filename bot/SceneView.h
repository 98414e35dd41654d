#pragma once

#include <glm/glm.hpp>

#include <optional>

namespace engine {
class Transform;
}

namespace bot {

// What a person sees of the scene: where things are on the screen.
namespace SceneView {

// The object's screen point through the scene camera, when it is in front of the camera and on
// the screen.
std::optional<glm::vec2> OnScreen(const engine::Transform& object);
// A UI element would take a touch at this point.
bool OverUI(glm::vec2 screen);
// Where a tap begs: on the beggar when the camera shows him, else the street above the board.
glm::vec2 BegSpot();

}  // namespace SceneView

}  // namespace bot
