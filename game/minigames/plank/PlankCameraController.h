#pragma once

#include "engine/core/Ref.h"
#include "game/framework/ScriptBase.h"

#include <glm/glm.hpp>

namespace engine {
class Transform;
}

namespace game {

class TowerManager;

// Keeps the camera on the last two towers: its two follow points (framed by the camera's target
// group) glide after them.
class PlankCameraController : public ScriptBase {
public:
    // Scene values
    float smoothTime = 0.2f;
    engine::Ref<engine::Transform> followA;
    engine::Ref<engine::Transform> followB;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    // One velocity for both follow points, as the game has it.
    glm::vec3 vel{0.0f};
    engine::Ref<TowerManager> towerManager;
};

}  // namespace game
