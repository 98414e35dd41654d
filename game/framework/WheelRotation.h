#pragma once

#include "engine/core/Ref.h"
#include "game/framework/EventName.h"
#include "game/framework/ScriptBase.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

// Spins wheels about their own z axes by the distance their vehicle travels.
class WheelRotation : public ScriptBase {
public:
    // Scene values
    engine::Ref<engine::Rigidbody> followRigidbody;
    engine::Ref<engine::Transform> leftWheel;
    engine::Ref<engine::Transform> rightWheel;
    float wheelRadius = 0.0f;
    std::vector<EventName> activateOn;
    std::vector<EventName> deactivateOn;

    bool isActive() const { return isActive_; }
    void Activate() { isActive_ = true; }
    void Deactivate() { isActive_ = false; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    glm::vec3 previousPosition{0.0f};
    bool isActive_ = false;
};

}  // namespace game
