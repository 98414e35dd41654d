#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine {

// Walks its object from a stick's input while enabled (the joystick walking of a free-roaming
// scene): `move` is the stick's direction and strength (x right, y forward, length up to 1),
// given by the on-screen joystick or a test. It moves the object at up to `speed` on the ground
// plane, faces where it goes and sets the animator float "Speed" to the stick's strength. Solid
// colliders of other objects block it: a ray at knee height ahead of it (`reach` beyond the step)
// stops the step, and it slides along a wall it meets at an angle. It jumps by giving its object's
// free body an upward speed.
class WalkInput : public Component {
public:
    // Scene values
    float speed = 2.0f;
    float reach = 0.3f;
    float kneeHeight = 0.4f;
    float jumpSpeed = 4.0f;

    glm::vec2 move{0.0f};

    // The object's body leaves the ground at jumpSpeed; nothing without a free (non-kinematic)
    // body.
    void Jump();

protected:
    void OnUpdate() override;

private:
    // What of the step is left once walls have had their say.
    glm::vec3 Unblocked(const glm::vec3& step) const;
    bool Blocked(const glm::vec3& step) const;
    void OnDisable() override { move = glm::vec2(0.0f); }
};

}  // namespace engine
