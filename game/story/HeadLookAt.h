#pragma once

#include "engine/animation/AnimatorController.h"
#include "engine/core/Ref.h"
#include "game/framework/Payload.h"
#include "game/framework/ScriptBase.h"

#include <glm/glm.hpp>

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace game {

// Turns the character's head toward another character's head in the animator's IK pass. A new
// target is reached by gliding the look point from the old head to the new one, and switching
// off fades the weight out, both over lookAtTargetChangeDuration.
class HeadLookAt : public ScriptBase, public engine::IAnimatorIKReceiver {
public:
    // Scene values
    bool autoActivate = false;             // kept for the scenes; it changes nothing
    engine::Ref<engine::Animator> lookAt;  // the first target
    float lookAtTargetChangeDuration = 1.0f;
    float maxWeight = 1.0f;

    // The animator whose head is looked at; not an animator is a cast error, null clears it.
    void LookAt(const Payload& targetAnimator);
    void LookAtTo(engine::Animator* target);
    void SetMaxWeight(float weight) { maxWeight = weight; }
    void SetActive(bool active) { isActive = active; }
    void SetAutoActivate() {}

    void OnAnimatorIK(int layerIndex) override;

    bool isActive = false;  // chapters switch the look on and off here

protected:
    void OnEnable() override;
    void OnStart() override;

private:
    // The target's head when the target is set, active and has one.
    engine::Transform* TargetHead() const;

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Animator> lookAtTarget;
    float lookAtWeight = 0.0f;
    glm::vec3 lastLookAtTargetPos{0.0f};
    float lerp = 0.0f;  // progress of a target change, 0 to 1
    glm::vec3 lastSmoothLookTarget{0.0f};
};

// The same look toward an object's position. A new target does not enable the component, and
// switching off fades the weight out twice as fast.
class HeadLookAtTransform : public ScriptBase, public engine::IAnimatorIKReceiver {
public:
    // Scene values
    engine::Ref<engine::Transform> lookAt;  // the first target
    float lookAtTargetChangeDuration = 1.0f;
    float maxWeight = 1.0f;

    // Not a transform is a cast error; null clears it.
    void LookAt(const Payload& targetTransform);
    void LookAtTo(engine::Transform* target);

    void OnAnimatorIK(int layerIndex) override;

    bool isActive = false;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    bool TargetActive() const;

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Transform> lookAtTarget;
    float lookAtWeight = 0.0f;
    glm::vec3 lastLookAtTargetPos{0.0f};
    float lerp = 0.0f;
};

}  // namespace game
