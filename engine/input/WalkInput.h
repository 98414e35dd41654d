#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine {

// Walks its object from a stick's input while enabled (the joystick walking of a free-roaming
// scene): `move` is the stick's direction and strength (x right, y forward, length up to 1),
// given by the on-screen joystick or a test. It moves the object at up to `speed` on the ground
// plane, faces where it goes and sets the animator float "Speed" to the stick's strength.
class WalkInput : public Component {
public:
    // Scene values
    float speed = 2.0f;

    glm::vec2 move{0.0f};

protected:
    void OnUpdate() override;
    void OnDisable() override { move = glm::vec2(0.0f); }
};

}  // namespace engine
