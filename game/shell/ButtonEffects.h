#pragma once

#include "engine/core/Ref.h"
#include "game/framework/ScriptBase.h"

#include <glm/glm.hpp>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// The auto-beg offer button's call for attention: the ad icon swells and the content bounces to
// the left and back, over and over.
class ButtonEffects : public ScriptBase {
public:
    // Scene values
    engine::Ref<engine::Transform> adIcon;
    engine::Ref<engine::Transform> container;
    engine::Ref<engine::GameObject> handIcon;
    engine::Ref<engine::GameObject> fastForwardIcon;

    static constexpr float kPause = 1.5f;
    static constexpr float kHalf = 0.75f;
    static constexpr float kShift = 20.0f;

protected:
    void OnEnable() override;
    void OnStart() override;

private:
    void ShowHand();
    engine::Routine Attention();

    glm::vec3 defaultLocalPos{0.0f};
};

}  // namespace game
