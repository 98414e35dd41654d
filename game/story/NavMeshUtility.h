#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/navigation/NavMeshAgent.h"

#include <functional>

namespace game {

// Walks a non-player character with its navigation agent: to a point with an arrival action, as a
// routine, stop, and the agent's settings. One arrival check at a time: a new walk replaces it.
class NavMeshUtility : public engine::Component {
public:
    void SetIsNavMeshEnabled(bool isEnabled);
    void SetSpeed(float agentSpeed);
    void SetBaseOffset(float baseOffset);
    void Stop();
    // The action runs once the agent is within 0.15 of the point; there is no time limit.
    void MoveTo(glm::vec3 targetPos, std::function<void()> onComplete);
    engine::Routine MoveToRoutine(glm::vec3 targetPos);
    engine::NavMeshAgent* agent() const { return _navMesh.Get(); }

protected:
    void OnCreate() override;

private:
    void StopArrivalCheck();
    engine::Routine ArrivalCheck(std::function<void()> onComplete);

    engine::Ref<engine::NavMeshAgent> _navMesh;
    engine::RoutineHandle arrivalCheck_;
    bool checking_ = false;
};

}  // namespace game
