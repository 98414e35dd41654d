#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/Resources.h"
#include "game/framework/Payload.h"
#include "game/framework/ScriptBase.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// Pops a "+exp" label at the character's head on every begging tap or automatic experience
// point; it follows the head a moment, then glides to the template's place in the HUD and fades.
// Labels are pooled: the pool only grows while taps come faster than labels finish.
class ExpUITracker : public ScriptBase {
public:
    static constexpr float kFollowSeconds = 0.15f;

    // Scene values
    engine::Ref<engine::GameObject> expObject;  // the template label, where the labels end
    engine::Prefab expObjectCopy;               // what a new label of the pool is built from
    glm::vec3 worldOffset{0.0f};                // added to the head's position

    void TrackForAWhile(const Payload& characterAnimator);
    void Track(engine::GameObject& label, engine::Transform& bone, float duration);

    glm::vec2 defaultAnchor() const { return defaultAnchor_; }
    int PooledCount() const { return static_cast<int>(pool_.size()); }

protected:
    void OnEnable() override;
    void OnStart() override;

private:
    engine::GameObject* TakeLabel();
    void PlaceDefaultAnchor();
    engine::Routine Tracking(engine::Ref<engine::GameObject> label,
                             engine::Ref<engine::Transform> bone, float duration);

    std::vector<engine::Ref<engine::GameObject>> pool_;
    engine::Ref<engine::Camera> sceneCamera_;
    glm::vec2 defaultAnchor_{0.0f};
};

}  // namespace game
