/*
 * Two components aim the head through the animator's look-at weight and position, one at another
 * animator's head bone and one at a plain transform. LookAtTo records where the old target was and
 * restarts the glide. Each IK pass then raises the weight and moves the look point while the look
 * is active, or lowers the weight once it is off or the target is gone or inactive. Weight and
 * glide advance separately, so changing the target does not lower the weight.
 */
#include "game/story/HeadLookAt.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace game {
namespace {

// The share of a change made this pass; a change with no time to take is made at once.
float Step(float duration) {
    // With a duration of 0.5 and a frame of 0.02 seconds the share is 0.04, so a full change takes
    // about 25 passes.
    return duration > 0.0f ? engine::Time::deltaTime() / duration : 1.0f;
}

}  // namespace

void HeadLookAt::OnEnable() {
    animator = GetComponent<engine::Animator>();
}

void HeadLookAt::OnStart() {
    if (!lookAt) return;
    lookAtTarget = lookAt;
    lerp = 1.0f;
    isActive = true;
}

engine::Transform* HeadLookAt::TargetHead() const {
    if (!lookAtTarget || !lookAtTarget->gameObject().activeInHierarchy()) return nullptr;
    return lookAtTarget->GetBoneTransform(engine::HumanBone::Head);
}

void HeadLookAt::LookAt(const Payload& targetAnimator) {
    LookAtTo(targetAnimator.As<engine::Animator*>());
}

void HeadLookAt::LookAtTo(engine::Animator* target) {
    SetEnabled(true);
    // The glide needs an active old head to start from; without one, lerp begins at 1 and the new
    // head is aimed at directly.
    if (engine::Transform* head = TargetHead()) {
        lerp = 0.0f;
        lastLookAtTargetPos = head->position();
    } else {
        lerp = 1.0f;
    }
    lastSmoothLookTarget = lastLookAtTargetPos;
    lookAtTarget = target;
    isActive = true;
}

void HeadLookAt::OnAnimatorIK(int) {
    if (!animator) return;
    const float d = Step(lookAtTargetChangeDuration);
    const bool targetActive = lookAtTarget && lookAtTarget->gameObject().activeInHierarchy();
    engine::Transform* head = TargetHead();
    if (isActive && targetActive) {
        // Because of the min, a lowered maxWeight takes effect in one pass instead of fading.
        lookAtWeight = std::min(lookAtWeight + d, maxWeight);
        animator->SetLookAtWeight(lookAtWeight);
        if (!head) return;
        lerp = std::min(lerp + d, 1.0f);
        lastSmoothLookTarget =
            lastLookAtTargetPos + (head->position() - lastLookAtTargetPos) * std::max(lerp, 0.0f);
        animator->SetLookAtPosition(lastSmoothLookTarget);
        return;
    }
    lookAtWeight = std::max(lookAtWeight - d, 0.0f);
    animator->SetLookAtWeight(lookAtWeight);
    // The fade keeps aiming at the last look point, so the head does not follow the target while
    // it lets go.
    if (head) animator->SetLookAtPosition(lastSmoothLookTarget);
}

void HeadLookAtTransform::OnCreate() {
    animator = GetComponent<engine::Animator>();
}

void HeadLookAtTransform::OnStart() {
    if (!lookAt) return;
    lookAtTarget = lookAt;
    lerp = 1.0f;
    isActive = true;
}

bool HeadLookAtTransform::TargetActive() const {
    return lookAtTarget && lookAtTarget->gameObject().activeInHierarchy();
}

void HeadLookAtTransform::LookAt(const Payload& targetTransform) {
    LookAtTo(targetTransform.As<engine::Transform*>());
}

void HeadLookAtTransform::LookAtTo(engine::Transform* target) {
    // This has to run before lookAtTarget is replaced, since the glide starts at the old target's
    // position.
    if (TargetActive()) {
        lerp = 0.0f;
        lastLookAtTargetPos = lookAtTarget->position();
    } else {
        lerp = 1.0f;
    }
    lookAtTarget = target;
    isActive = true;
}

void HeadLookAtTransform::OnAnimatorIK(int) {
    if (!animator) return;
    const float d = Step(lookAtTargetChangeDuration);
    if (isActive && TargetActive()) {
        lookAtWeight = std::min(lookAtWeight + d, maxWeight);
        animator->SetLookAtWeight(lookAtWeight);
        lerp = std::min(lerp + d, 1.0f);
        animator->SetLookAtPosition(
            glm::mix(lastLookAtTargetPos, lookAtTarget->position(), std::clamp(lerp, 0.0f, 1.0f)));
        return;
    }
    lookAtWeight = std::max(lookAtWeight - 2.0f * d, 0.0f);
    animator->SetLookAtWeight(lookAtWeight);
    animator->SetLookAtPosition(lastLookAtTargetPos);
}

}  // namespace game
