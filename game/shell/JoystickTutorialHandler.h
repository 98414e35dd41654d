#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class Transform;
}  // namespace engine

namespace game {

// The joystick hint: the joystick image circles along a path until the player first drags or
// lets go, then the hint's object goes away.
class JoystickTutorialHandler : public engine::Component {
public:
    // Scene values
    engine::Ref<engine::Transform> _joystick;
    std::vector<engine::Ref<engine::Transform>> _path;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void MoveAlongPath();
    void Finish();

    std::vector<glm::vec3> points_;
    bool _isTouched = false;
    glm::vec3 _touchDownPos{0.0f};
};

}  // namespace game
