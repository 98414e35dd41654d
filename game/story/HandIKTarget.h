#pragma once

#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class Animator;
}  // namespace engine

namespace game {

// Pins the character's hands to target objects in the animator's IK pass, easing each hand's
// weight toward its own target weight; a hand without a target lets go.
class HandIKTarget : public engine::Component, public engine::IAnimatorIKReceiver {
public:
    // Scene values
    engine::Ref<engine::Transform> leftHandTarget;
    engine::Ref<engine::Transform> rightHandTarget;
    bool leftHandActive = false;   // kept for the scenes; it changes nothing
    bool rightHandActive = false;  // kept for the scenes; it changes nothing
    float startWeight = 0.0f;
    float duration = 1.0f;  // seconds for a weight to go from 0 to 1

    void SetWeight(float weight);
    void SetLeftHand(engine::Transform* target) { leftHandTarget = target; }
    void SetRightHand(engine::Transform* target) { rightHandTarget = target; }

    void OnAnimatorIK(int layerIndex) override;

protected:
    void OnStart() override;

private:
    engine::Ref<engine::Animator> animator;
    float leftHandWeightTarget = 0.0f;
    float rightHandWeightTarget = 0.0f;
    float leftHandWeightCurrent = 0.0f;
    float rightHandWeightCurrent = 0.0f;
};

}  // namespace game
