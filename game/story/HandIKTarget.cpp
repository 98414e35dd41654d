/*
 * Each IK pass reads both targets' poses, moves the two current weights a step toward their target
 * weights and hands the results to the animator. SetWeight changes just the target weights, so its
 * effect arrives over the following passes.
 */
#include "game/story/HandIKTarget.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace game {
namespace {

float MoveTowards(float current, float target, float maxDelta) {
    // The step is clamped at the target, so the weight cannot overshoot: from 0.9 toward 1 with a
    // step of 0.25 gives 1.
    if (current < target) return std::min(current + maxDelta, target);
    return std::max(current - maxDelta, target);
}

void Pin(engine::Animator& animator, engine::AvatarIKGoal goal, const engine::Transform* target,
         float& weightTarget) {
    if (!target) {
        // The zero stays after a new target is set, so SetWeight must be called again for the hand
        // to reach it.
        weightTarget = 0.0f;
        return;
    }
    animator.SetIKPosition(goal, target->position());
    animator.SetIKRotation(goal, target->rotation());
}

void Weigh(engine::Animator& animator, engine::AvatarIKGoal goal, float weight) {
    animator.SetIKPositionWeight(goal, weight);
    animator.SetIKRotationWeight(goal, weight);
}

}  // namespace

void HandIKTarget::OnStart() {
    animator = GetComponent<engine::Animator>();
    SetWeight(startWeight);
}

void HandIKTarget::SetWeight(float weight) {
    leftHandWeightTarget = weight;
    rightHandWeightTarget = weight;
}

void HandIKTarget::OnAnimatorIK(int) {
    if (!animator) return;
    Pin(*animator, engine::AvatarIKGoal::LeftHand, leftHandTarget.Get(), leftHandWeightTarget);
    Pin(*animator, engine::AvatarIKGoal::RightHand, rightHandTarget.Get(), rightHandWeightTarget);
    // A weight that has no time to change jumps to its target.
    const float step = duration > 0.0f ? engine::Time::deltaTime() / duration : 1.0f;
    rightHandWeightCurrent = MoveTowards(rightHandWeightCurrent, rightHandWeightTarget, step);
    leftHandWeightCurrent = MoveTowards(leftHandWeightCurrent, leftHandWeightTarget, step);
    Weigh(*animator, engine::AvatarIKGoal::RightHand, rightHandWeightCurrent);
    Weigh(*animator, engine::AvatarIKGoal::LeftHand, leftHandWeightCurrent);
}

}  // namespace game
