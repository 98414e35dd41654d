/*
 * Wraps a navigation agent found at creation and turns its remaining distance into a completion
 * callback. MoveTo starts the walk and, given an action, a coroutine that polls until arrival;
 * MoveToRoutine builds an awaitable walk on top of it. Disabling, stopping or a new walk cancels
 * the pending check, and its action then never runs.
 */
#include "game/story/NavMeshUtility.h"

#include "engine/core/GameObject.h"

#include <memory>

namespace game {

namespace {
constexpr int kFramesBeforeChecking = 6;
constexpr float kArrivalDistance = 0.15f;
}  // namespace

void NavMeshUtility::OnCreate() {
    _navMesh = GetComponent<engine::NavMeshAgent>();
}

void NavMeshUtility::SetIsNavMeshEnabled(bool isEnabled) {
    if (_navMesh) _navMesh->SetEnabled(isEnabled);
    if (!isEnabled) StopArrivalCheck();
}

void NavMeshUtility::SetSpeed(float agentSpeed) {
    if (_navMesh) _navMesh->speed = agentSpeed;
}

void NavMeshUtility::SetBaseOffset(float baseOffset) {
    if (_navMesh) _navMesh->baseOffset = baseOffset;
}

void NavMeshUtility::Stop() {
    // An agent accepts a destination only while enabled and on the mesh; its own position as the
    // target ends the walk without disabling it.
    if (_navMesh && _navMesh->enabled() && _navMesh->isOnNavMesh())
        _navMesh->SetDestination(_navMesh->transform().position());
    StopArrivalCheck();
}

void NavMeshUtility::StopArrivalCheck() {
    if (checking_) StopRoutine(arrivalCheck_);
    checking_ = false;
}

void NavMeshUtility::MoveTo(glm::vec3 targetPos, std::function<void()> onComplete) {
    if (!_navMesh) return;
    _navMesh->SetEnabled(true);
    _navMesh->SetDestination(targetPos);
    StopArrivalCheck();
    if (!onComplete) return;
    checking_ = true;
    arrivalCheck_ = StartRoutine(ArrivalCheck(std::move(onComplete)));
}

engine::Routine NavMeshUtility::ArrivalCheck(std::function<void()> onComplete) {
    // Gives the agent time to compute its path before the distance is trusted.
    for (int i = 0; i < kFramesBeforeChecking; ++i) co_await engine::EndOfFrame();
    while (_navMesh && _navMesh->remainingDistance() > kArrivalDistance)
        co_await engine::EndOfFrame();
    if (!_navMesh) co_return;
    // Cleared first because the action may call MoveTo, which would otherwise stop the very
    // routine it is running in.
    checking_ = false;
    onComplete();
}

engine::Routine NavMeshUtility::MoveToRoutine(glm::vec3 targetPos) {
    // The flag is shared because the callback may outlive this routine when the routine is stopped
    // mid-walk.
    auto arrived = std::make_shared<bool>(false);
    MoveTo(targetPos, [arrived] { *arrived = true; });
    while (!*arrived) co_await engine::NextFrame();
}

}  // namespace game
