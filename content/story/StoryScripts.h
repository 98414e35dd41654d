#pragma once

#include <glm/glm.hpp>

#include <span>

namespace engine {
class Transform;
}

namespace content {

// The blob shadow under the player (the object tagged "Player"), cast by the characters on the
// default layer onto the street but not onto the board, the cards or the UI.
void AddBlobShadow();
// The story scene's faces and emojis: random faces while the stats window is open, and emojis
// over the player and the bouncer.
void AddExpressions(engine::Transform& parent, engine::Transform& player,
                    engine::Transform& bouncer);
// People standing in line, each idling out of step with the others and clapping on cue.
void AddQueue(engine::Transform& parent, std::span<const glm::vec3> places);

}  // namespace content
