#pragma once

#include "engine/core/Ref.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/Resources.h"
#include "game/framework/ScriptBase.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class Transform;
}  // namespace engine

namespace game {

// On each of its events a copy of the icon pops up over a world point and flies into its HUD
// target, then goes away.
class CollectableUIAnim : public ScriptBase {
public:
    // Scene values
    engine::Prefab source;  // the icon to copy
    engine::Ref<engine::Transform> target;
    float beginScale = 1.0f;
    std::vector<EventName> playOn;
    float delay = 0.2f;
    float duration = 0.5f;

    // Where every flight starts, a world point (the run's).
    static glm::vec3& Position();

    void PlayAnim();

protected:
    void OnEnable() override;
    void OnStart() override;

private:
    engine::Ref<engine::Camera> camera_;
};

}  // namespace game
