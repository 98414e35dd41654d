#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <optional>

namespace engine {

class Transform;
class WalkInput;

// The on-screen stick: a finger that goes down on its object's graphic takes it, and while that
// finger stays down its offset from where it went down, over `radius` pixels (up to full
// strength), is the target's walking input. The handle, when set, follows the finger within the
// radius. Lifting the finger, or disabling the stick, lets go and stops the walk.
class OnScreenJoystick : public Component {
public:
    // Scene values
    Ref<WalkInput> target;
    Ref<Transform> handle;
    float radius = 90.0f;

    bool isHeld() const { return finger_.has_value(); }
    glm::vec2 value() const { return value_; }

protected:
    void OnUpdate() override;
    void OnDisable() override;

private:
    void Take();
    void Follow();
    void Release();
    void Feed(const glm::vec2& value);

    std::optional<int> finger_;
    glm::vec2 origin_{0.0f};
    glm::vec2 value_{0.0f};
    std::optional<glm::vec3> handleRest_;
};

}  // namespace engine
