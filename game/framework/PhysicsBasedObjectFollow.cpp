/*
 * Steers a rigid body to its target by solving, on each physics step, for the velocity that would
 * arrive in the time left. SetTargetAndBegin arms the flight and starts a life timer; FixedStep
 * then corrects the velocity and runs the clock down until the dead zone completes the flight. A
 * collision can pause the steering, and the life timer ends by destroying the object.
 */
#include "game/framework/PhysicsBasedObjectFollow.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsStep.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "game/framework/UtilityCorvyn.h"

#include <algorithm>

namespace game {

void PhysicsBasedObjectFollow::OnCreate() {
    engine::PhysicsStep::OnFixedStep(*this, [this] { FixedStep(); });
}

void PhysicsBasedObjectFollow::OnStart() {
    // Automatic start has two exclusive routes: here when no event is chosen, otherwise through
    // the event added in OnEnable.
    if (autoInit && initOn == EventName::Undefined) AutoInitialize();
}

void PhysicsBasedObjectFollow::OnEnable() {
    if (autoInit && initOn != EventName::Undefined)
        AddEvent<&PhysicsBasedObjectFollow::AutoInitialize>(initOn);
    if (disableOn != EventName::Undefined) AddEvent<&PhysicsBasedObjectFollow::Disable>(disableOn);
}

void PhysicsBasedObjectFollow::AutoInitialize() {
    targetStack = {target};
    // The object's own fields can be passed because the parameters are copies, not references to
    // the fields being overwritten.
    SetTargetAndBegin(targetStack, timeRemaining, maxDistance, fixedTimeRemaining,
                      containerRigidbody);
}

void PhysicsBasedObjectFollow::SetTargetAndBegin(std::deque<engine::Ref<engine::Transform>> queue,
                                                 float time, float maxDst, bool fixedTime,
                                                 engine::Ref<engine::Rigidbody> container) {
    targetStack = std::move(queue);
    maxDistance = maxDst;
    fixedTimeRemaining = fixedTime;
    containerRigidbody = std::move(container);
    // One value counts down while the other keeps the full time it is measured against.
    timeRemaining = defaultTimeRemaining = time;
    target = targetStack.empty() ? nullptr : targetStack.front();
    // With a lifeTime of 5 and a flight of 8 seconds the object lives 8, so the timer does not cut
    // the planned flight short. autoLifeTime uses the flight time alone.
    const float life = autoLifeTime ? time : std::max(lifeTime, time);
    rb = GetComponent<engine::Rigidbody>();
    if (rb) rb->isKinematic = false;
    gameObject().SetActive(true);
    if (lookAtTarget) defaultEulerAngles = transform().eulerAngles();
    onSet.Invoke();
    isSimulated = true;
    // A timer left from an earlier start would destroy the object in the middle of the new flight.
    UtilityCorvyn::KillMine(lifeTimer_);
    lifeTimer_ = UtilityCorvyn::GetEmptyTween(life)
                     .SetTarget(engine::TweenTarget::Of(*this))
                     .OnComplete([this] { Die(); });
}

void PhysicsBasedObjectFollow::FixedStep() {
    if (!isSimulated || !target || !rb) return;
    if (timeRemaining <= deadZone) {
        Complete();
        return;
    }
    // Beyond the range the body is not steered and the clock stands still, so the flight resumes
    // with the same time left.
    if (glm::distance(rb->position(), target->position()) > maxDistance) return;
    // 0.5 s left of 2 gives 0.25. The clamp matters when added time lifts the remainder above the
    // full time.
    const float fraction = defaultTimeRemaining > 0.0f
                               ? std::clamp(timeRemaining / defaultTimeRemaining, 0.0f, 1.0f)
                               : 0.0f;
    const float t = defaultTimeRemaining * Easings::Ease(fraction, easing);
    if (t > 0.0f) {
        const glm::vec3 v = CalculateTrajectoryVelocity(rb->position(), target->position(), t);
        const glm::vec3 carried = containerRigidbody ? containerRigidbody->velocity : glm::vec3(0);
        // With a modifier of 1 the velocity becomes v plus the container's velocity at once; 0.5
        // closes half of the gap on each step.
        rb->velocity += (v - rb->velocity + carried) * forceModifier;
    }
    // A fixed time is held at its full value, so the body keeps chasing. Time added on top still
    // runs off first.
    if (fixedTimeRemaining && timeRemaining <= defaultTimeRemaining)
        timeRemaining = defaultTimeRemaining;
    else
        timeRemaining -= engine::PhysicsStep::fixedDeltaTime();
    if (lookAtTarget && rb->velocity != glm::vec3(0.0f)) transform().LookAt(target->position());
    onFixedUpdate.Invoke();
}

glm::vec3 PhysicsBasedObjectFollow::CalculateTrajectoryVelocity(const glm::vec3& origin,
                                                                const glm::vec3& to,
                                                                float t) const {
    // Solves to = origin + v * t + 0.5 * g * t * t for v, with gravity along y only. For level
    // points, t = 2, gravity -10 and a modifier of 1, the upward speed is 20 / 2 = 10. t must not
    // be zero, which FixedStep checks.
    const float gravityY = engine::PhysicsStep::gravity().y;
    return {(to.x - origin.x) / t, (to.y - origin.y - 0.5f * gravityY * heightModifier * t * t) / t,
            (to.z - origin.z) / t};
}

void PhysicsBasedObjectFollow::OnCollisionEnter(const engine::Collision&) {
    if (!stopOnCollision || isCompleted) return;
    isSimulated = false;
    // Without a pause time the steering stays off until SetTargetAndBegin is called again.
    if (collisionPauseTime > 0.0f) StartRoutine(ResumeAfter(collisionPauseTime));
}

engine::Routine PhysicsBasedObjectFollow::ResumeAfter(float seconds) {
    co_await engine::Wait(seconds);
    isSimulated = true;
}

void PhysicsBasedObjectFollow::Complete() {
    if (isCompleted) return;
    onComplete.Invoke();
    isCompleted = true;
    if (stopSimulateOnComplete) isSimulated = false;
}

void PhysicsBasedObjectFollow::Die() {
    // Completing first lets onComplete listeners run before the object is destroyed, even if the
    // target was not reached.
    Complete();
    engine::Destroy(gameObject());
}

void PhysicsBasedObjectFollow::Disable() {
    SetEnabled(false);
    if (rb) rb->isKinematic = true;
}

}  // namespace game
