/*
 * Declares a timed chase whose scene values shape the flight and whose clock decides when it
 * completes. SetTargetAndBegin fills the clock and switches steering on, and Complete reports the
 * arrival by time, not by closeness to the target.
 */
#pragma once

#include "engine/core/ListenerList.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"
#include "engine/tween/TweenHandle.h"
#include "game/framework/Easings.h"
#include "game/framework/EventName.h"
#include "game/framework/ScriptBase.h"

#include <glm/glm.hpp>

#include <deque>
#include <limits>

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

// A rigid body that flies after its target along a ballistic path, aiming to arrive in the time
// it has left.
class PhysicsBasedObjectFollow : public ScriptBase, public engine::CollisionReceiver {
public:
    // Scene values
    engine::ListenerList<> onSet;
    // Raised at the end of a steered step, so not while paused, out of range or in the dead zone.
    engine::ListenerList<> onFixedUpdate;
    engine::ListenerList<> onComplete;
    bool autoInit = false;
    EventName initOn = EventName::Undefined;
    EventName disableOn = EventName::Undefined;
    engine::Ref<engine::Transform> target;
    float timeRemaining = 0.0f;
    bool autoLifeTime = false;
    // The least life in seconds, stretched to the flight time if that is longer; ignored with
    // autoLifeTime.
    float lifeTime = 5.0f;
    // Seconds left at which the flight counts as complete, not a distance.
    float deadZone = 0.1f;
    float maxDistance = std::numeric_limits<float>::max();
    bool fixedTimeRemaining = false;
    // Scales the gravity that the path allows for; above 1 it aims higher under downward gravity.
    float heightModifier = 1.0f;
    // Its velocity is added to the flight's, so the body keeps up with a moving container.
    engine::Ref<engine::Rigidbody> containerRigidbody;
    Easing easing = Easing::Linear;
    bool lookAtTarget = false;
    bool stopOnCollision = true;
    float collisionPauseTime = 1.0f;  // seconds before a stopped flight goes on
    float forceModifier = 1.0f;
    bool stopSimulateOnComplete = false;

    void SetTargetAndBegin(std::deque<engine::Ref<engine::Transform>> queue, float time,
                           float maxDst, bool fixedTime, engine::Ref<engine::Rigidbody> container);
    glm::vec3 CalculateTrajectoryVelocity(const glm::vec3& origin, const glm::vec3& target,
                                          float t) const;
    void Complete();
    void Disable();
    // Leaves the full time alone, so the eased fraction stays at its upper end until the extra has
    // run off.
    void TemporaryAddTimeRemaining(float add) { timeRemaining += add; }
    // Resets both times, so the fraction starts from 1 again.
    void SetTimeRemaining(float t) { timeRemaining = defaultTimeRemaining = t; }
    void OnCollisionEnter(const engine::Collision& collision) override;

    float DefaultTimeRemaining() const { return defaultTimeRemaining; }
    bool IsCompleted() const { return isCompleted; }
    bool IsSimulated() const { return isSimulated; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;

private:
    void AutoInitialize();
    void FixedStep();
    void Die();
    engine::Routine ResumeAfter(float seconds);

    std::deque<engine::Ref<engine::Transform>> targetStack;
    engine::Ref<engine::Rigidbody> rb;
    // The full flight time, by which the remaining time is divided.
    float defaultTimeRemaining = 0.0f;
    glm::vec3 defaultEulerAngles{0.0f};
    // Gates FixedStep: while false, neither the steering nor the clock runs.
    bool isSimulated = false;
    bool isCompleted = false;
    engine::TweenHandle lifeTimer_;
};

}  // namespace game
