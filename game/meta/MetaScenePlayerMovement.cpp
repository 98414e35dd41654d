/*
 * Moves the player to a requested target and calls the request's completion when the move ends.
 * Without the navigation mesh a tween does both. With it the agent walks, and a separate routine
 * watches for arrival, started only when there is a completion to call.
 */
#include "game/meta/MetaScenePlayerMovement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/tween/Tweens.h"

namespace game {

void MetaScenePlayerMovement::OnEnable() {
    AddEvent<&MetaScenePlayerMovement::CharacterMovement>(EventName::CharacterMovement);
    if (_isMovingWithNavMesh)
        AddEvent<&MetaScenePlayerMovement::IsPlayerNavMeshAgentEnabled>(
            EventName::IsPlayerNavMeshAgentEnabled);
}

void MetaScenePlayerMovement::OnStart() {
    _agent = GetComponent<engine::NavMeshAgent>();
}

void MetaScenePlayerMovement::CharacterMovement(const CharacterMovementParameters& parameters) {
    if (!_isMovingWithNavMesh) {
        // The speed is in units per second, so 3 units take 3 seconds at walking speed. An
        // immediate move takes the same path at 10000, so its completion still comes from the
        // tween.
        engine::Tweens::Move(transform(), parameters.target,
                             parameters.immediate ? kInstantSpeed : kWalkSpeed)
            .SetSpeedBased()
            .SetEase(engine::Ease::Linear)
            .OnComplete([onComplete = parameters.onComplete] {
                if (onComplete) onComplete();
            });
        return;
    }
    _navMeshTimer = 0.0f;
    if (_agent) _agent->SetDestination(parameters.target);
    if (parameters.onComplete) StartRoutine(NavMeshArrival(parameters.onComplete));
}

engine::Routine MetaScenePlayerMovement::NavMeshArrival(std::function<void()> onComplete) {
    co_await engine::Wait(kFirstLook);
    // Arrival, an incomplete path, a lost agent or the time limit each end the wait, and the
    // completion runs in every case. The limit, 2 seconds by default, starts counting after the
    // first look.
    while (_navMeshTimer < _navMeshInstantExecutionDelay && _agent &&
           _agent->pathStatus() == engine::NavMeshPathStatus::PathComplete &&
           _agent->remainingDistance() > kArrived) {
        _navMeshTimer += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    onComplete();
}

void MetaScenePlayerMovement::IsPlayerNavMeshAgentEnabled(bool enabled) {
    if (_agent) _agent->SetEnabled(enabled);
}

}  // namespace game
