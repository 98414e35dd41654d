#pragma once

#include "engine/animation/HumanBone.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/framework/Payload.h"
#include "game/framework/ScriptBase.h"

#include <glm/glm.hpp>

namespace engine {
class Camera;
class Transform;
class UIRect;
}  // namespace engine

namespace game {

// The character-level badge: on a level-up it pops out over the character's chest, follows it
// for a while, shrinks back and glides to its resting place. It is placed by its anchors, so its
// parent's rectangle must cover the screen.
class ScreenSpaceCharacterBoneTracker : public ScriptBase {
public:
    static constexpr float kTrackSeconds = 3.0f;
    static constexpr float kReturnSeconds = 1.5f;
    static constexpr float kReturnRate = 16.0f;  // fraction of the way home per second
    static constexpr float kPopScale = 1.5f;
    static constexpr float kOvershoot = 2.8f;

    // Scene values
    glm::vec3 worldOffset{0.0f};

    void TrackForAWhile(const Payload& characterAnimator);
    void Track(engine::Transform& targetBone, float duration);
    // The element's current screen place becomes its resting anchor.
    void SetDefaultViewport();

protected:
    void OnEnable() override;
    void OnStart() override;

private:
    engine::Routine Tracking(engine::Ref<engine::Transform> targetBone, float duration);

    engine::Ref<engine::UIRect> rectTransform;
    glm::vec2 defaultAnchor{0.5f};
    engine::Ref<engine::Camera> sceneCamera;
};

// Keeps a UI element over a bone of the main character every frame.
class SimpleUIBoneTracker : public engine::Component {
public:
    // Scene values
    engine::HumanBone targetBone = engine::HumanBone::Head;
    glm::vec3 worldOffset{0.0f};

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    engine::Ref<engine::UIRect> rectTransform;
    engine::Ref<engine::Transform> targetBoneTransform;
};

}  // namespace game
