#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

namespace engine {
class Animator;
}

namespace game {

// Feeds the animator's "Speed" with how fast the object moves, as a smoothed share of
// _maxMovementSpeed.
class AnimatorSpeedSetter : public engine::Component {
public:
    static constexpr const char* kSpeed = "Speed";
    static constexpr float kMinFrameTime = 0.0001f;
    static constexpr float kSmoothing = 4.0f;  // share of the gap closed per second

    // Scene values
    float _maxMovementSpeed = 0.7f;  // units per second

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    engine::Ref<engine::Transform> _self;
    engine::Ref<engine::Animator> _animator;
    float _velocityMagnitude = 0.0f;
    glm::vec3 _velocity{0.0f};
    glm::vec3 _previousPosition{0.0f};
};

}  // namespace game
