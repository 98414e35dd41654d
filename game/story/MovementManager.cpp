/*
 * Carries out movement requests that arrive as events and samples the player's position each
 * frame. Placing, parenting and joystick changes switch the navigation agent off, while a walk
 * switches it on and may start a coroutine that watches for arrival. The sampled position lives in
 * per-run state shared through CurrentPos, and the difference between samples gives the velocity
 * that feeds the animator while the joystick is off.
 */
#include "game/story/MovementManager.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/WalkInput.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/framework/PerRun.h"
#include "game/shell/MetaHouseFlow.h"
#include "game/story/CharacterBlendAnimationManager.h"

#include <algorithm>

namespace game {
namespace {

struct Movement {
    glm::vec3 currentPos{0.0f};
};

constexpr float kPaused = 0.0001f;

}  // namespace

glm::vec3 MovementManager::CurrentPos() {
    return PerRun<Movement>().currentPos;
}

void MovementManager::OnEnable() {
    // In the meta house the walk request is not subscribed, so CharacterMovement events have no
    // effect on this object there; the other requests still work.
    if (!MetaHouseFlow::IsInMetaHouse())
        AddEvent<&MovementManager::CharacterMovement>(EventName::CharacterMovement);
    AddEvent<&MovementManager::IsPlayerNavMeshAgentEnabled>(EventName::IsPlayerNavMeshAgentEnabled);
    AddEvent<&MovementManager::SetCharacterPositionAndRotation>(
        EventName::SetCharacterPositionAndRotation);
    AddEvent<&MovementManager::MakeChildAndAlignCharacter>(EventName::MakeChildAndAlignCharacter);
    AddEvent<&MovementManager::EnableJoystick>(EventName::EnableJoystick);
    AddEvent<&MovementManager::DisableJoystick>(EventName::DisableJoystick);
}

void MovementManager::OnStart() {
    _self = &transform();
    _animator = CharacterBlendAnimationManager::CharacterAnimator();
    // Seeds the sample with the starting position; otherwise the first update would measure a jump
    // from the origin as velocity.
    PerRun<Movement>().currentPos = transform().position();
}

void MovementManager::OnUpdate() {
    const float dt = engine::Time::deltaTime();
    // Guards the division below when time stands still. The old sample is kept, so the next
    // running frame measures from it.
    if (dt <= kPaused) return;
    glm::vec3& currentPos = PerRun<Movement>().currentPos;
    const glm::vec3 position = transform().position();
    velocity_ = (position - currentPos) / dt;
    currentPos = position;
    // Velocity and position are already updated here, so they stay current during joystick
    // walking; only the animator value is left alone.
    if (isJoystickEnabled_ || !_navmesh || !_animator) return;
    if (_navmesh->speed <= 0.0f) {
        if (!warnedNoSpeed_)
            engine::Log::Warning("'{}' has an agent without speed", gameObject().name());
        warnedNoSpeed_ = true;
        return;
    }
    // With an agent speed of 4 and 0.04 units covered in 0.02 s, the velocity is 2 and the ratio
    // 0.5. The blend factor is 0.02 * 4 = 0.08, so a value at 0 rises to 0.04 in this frame. The
    // caps keep the target at 1 and stop a long frame from overshooting it.
    const float ratio = glm::length(velocity_) / _navmesh->speed;
    const float target = std::min(ratio, 1.0f);
    const float t = std::clamp(dt * 4.0f, 0.0f, 1.0f);
    velocityMagnitude += (target - velocityMagnitude) * t;
    _animator->SetFloat("Speed", velocityMagnitude);
}

void MovementManager::SetAgent(bool enabled) {
    if (_navmesh) _navmesh->SetEnabled(enabled);
}

void MovementManager::CharacterMovement(const CharacterMovementParameters& parameters) {
    if (parameters.immediate) {
        // A running arrival check goes on: it ends by its own rule on the placed position.
        SetAgent(false);
        transform().SetPosition(parameters.target);
        return;
    }
    // The agent has to be enabled before it is given a destination, because earlier requests may
    // have left it off.
    SetAgent(true);
    if (_navmesh) _navmesh->SetDestination(parameters.target);
    // A new walk drops the previous check, so the earlier walk's completion action does not run.
    // Without an action of its own, the new walk has no check and the agent stays enabled on
    // arrival.
    if (arrivalCheck_) StopRoutine(arrivalCheck_);
    arrivalCheck_ = {};
    if (parameters.onComplete) arrivalCheck_ = StartRoutine(ArrivalCheck(parameters.onComplete));
}

engine::Routine MovementManager::ArrivalCheck(std::function<void()> onComplete) {
    // The agent computes its path asynchronously, so its remaining distance is not yet meaningful
    // right after the request.
    for (int frame = 0; frame < kSettleFrames; ++frame) co_await engine::EndOfFrame();
    float timer = 0.0f;
    // Reaching the time limit ends the loop just as arrival does, and the completion action runs
    // either way. The limit counts scaled frame time and starts after the settling frames.
    while (_navmesh && _navmesh->remainingDistance() > kArrivalDistance && timer < kArrivalLimit) {
        timer += engine::Time::deltaTime();
        co_await engine::EndOfFrame();
    }
    // Both steps come before the action because it may request another walk. Done afterwards, they
    // would erase the new check's handle and switch off the agent that the new walk needs.
    arrivalCheck_ = {};
    SetAgent(false);
    onComplete();
}

void MovementManager::IsPlayerNavMeshAgentEnabled(bool enabled) {
    SetAgent(enabled);
}

void MovementManager::SetCharacterPositionAndRotation(engine::Transform* pose) {
    // An enabled agent drives the transform itself and would work against the pose set here.
    SetAgent(false);
    if (!pose) {
        engine::Log::Warning("'{}' was asked to take the pose of nothing", gameObject().name());
        return;
    }
    transform().SetPositionAndRotation(pose->position(), pose->rotation());
}

void MovementManager::MakeChildAndAlignCharacter(engine::Transform* parent) {
    SetAgent(false);
    // The zero offset and identity rotation are local, so they must follow the parenting to put
    // the character exactly on the parent.
    transform().SetParent(parent, true);
    transform().SetLocalPosition(glm::vec3(0.0f));
    transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void MovementManager::EnableJoystick() {
    SetJoystick(true);
}

void MovementManager::DisableJoystick() {
    SetJoystick(false);
}

void MovementManager::SetJoystick(bool on) {
    if (auto* body = GetComponent<engine::Rigidbody>()) {
        // A kinematic body ignores forces and gravity, which keeps physics from moving the player
        // while the agent or a parent does. For joystick walking the body turns dynamic, with tilt
        // frozen so that it stays upright.
        body->isKinematic = !on;
        if (on) {
            body->useGravity = true;
            body->constraints = engine::FreezeRotationX | engine::FreezeRotationZ;
        }
    }
    // The agent goes off in both directions; after the joystick is released, it stays off until a
    // walk or an explicit request enables it.
    SetAgent(false);
    if (auto* walking = GetComponent<engine::WalkInput>()) walking->SetEnabled(on);
    if (auto* own = GetComponent<engine::Collider>()) own->SetEnabled(on);
    if (lv1Collider) lv1Collider->SetEnabled(false);
    isJoystickEnabled_ = on;
}

}  // namespace game
