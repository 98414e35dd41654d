#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Resources.h"

#include <glm/glm.hpp>

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace game {

// One burst of HUD icons that pop up at a viewport point, scatter and fly into a counter (or
// towards a world object, fading as they go).
struct IconBurst {
    static constexpr int kMaxIcons = 30;

    engine::Transform* parent = nullptr;  // the HUD object the icons live under
    engine::Prefab icon;
    engine::Transform* target = nullptr;  // the HUD icon they fly to
    float beginScale = 1.0f;
    glm::vec2 viewport{0.0f};  // where the burst starts
    int count = 1;
    // Flies to this world object instead of the HUD icon, seen through camera.
    engine::Ref<engine::Transform> customTarget;
    engine::Ref<engine::Camera> camera;
    bool fillIcons = false;  // each icon's image fill is set to 1

    void Play() const;

private:
    void Launch(int index) const;
};

}  // namespace game
