/*
 * Ties props to the character's animation: one helper starts a prop's animator at the source's
 * phase and feeds it the beg rate, the other turns the source's loop position into a blend shape
 * weight each frame.
 */
#include "game/economy/BegAnimationDrivers.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "game/economy/BegController.h"

#include <cmath>

namespace game {

void BegAnimatorHelper::OnEnable() {
    animator_ = GetComponent<engine::Animator>();
    if (!animator_ || !source) return;
    animator_->Play("idle", 0, source->GetCurrentAnimatorStateInfo(0).normalizedTime);
}

void BegAnimatorHelper::OnUpdate() {
    if (animator_) animator_->SetFloat("Happiness", BegController::CurrentBegRate());
}

float BegBlendShapeHelper::ConvertAnimatorTimeToBlendShapeWeight(float time) const {
    const float t = time + offset;
    // Keeps the fraction of the loop, so the number of loops played drops out. A time of 2.7 with
    // no offset gives 70, or 30 with pingPong, which peaks at 50.
    float p = t - std::trunc(t);
    if (pingPong && p > 0.5f) p = 1.0f - p;
    return p * 100.0f;
}

void BegBlendShapeHelper::OnStart() {
    skinnedMeshRenderer_ = GetComponent<engine::SkinnedMeshRenderer>();
}

void BegBlendShapeHelper::OnUpdate() {
    if (!skinnedMeshRenderer_ || !source) return;
    skinnedMeshRenderer_->SetBlendShapeWeight(
        0, ConvertAnimatorTimeToBlendShapeWeight(
               source->GetCurrentAnimatorStateInfo(0).normalizedTime));
}

}  // namespace game
