#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace game {

// A snapshot of an object's parent, pose and scale, to put it back later.
struct TransformRecovery {
    explicit TransformRecovery(engine::Transform& t);

    void ResetWitLocalSpace() const;
    void ResetWitWorldSpace() const;
    void SetPosRotScaleViaTransform(engine::Transform& other) const;
    // Tweens back to the snapshot's pose (the parent stays); returns the position tween.
    engine::TweenHandle ResetWorldWithAnim(float duration) const;
    engine::TweenHandle ResetLocalWithAnim(float duration) const;

    engine::Ref<engine::GameObject> transform;
    engine::Ref<engine::GameObject> parent;
    glm::vec3 position;
    glm::vec3 localPosition;
    glm::quat rotation;
    glm::quat localRotation;
    glm::vec3 scale;

private:
    engine::Transform* Target() const;
    void RestoreParent(engine::Transform& t) const;
};

}  // namespace game
