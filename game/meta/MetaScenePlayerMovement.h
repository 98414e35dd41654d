#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/framework/ScriptBase.h"
#include "game/story/CharacterMovementParameters.h"

#include <functional>

namespace engine {
class NavMeshAgent;
}

namespace game {

// Walks the house's player when another component asks (CharacterMovement): straight at a
// steady pace by default, or with its navigation agent.
class MetaScenePlayerMovement : public ScriptBase {
public:
    // Scene values
    bool _isMovingWithNavMesh = false;
    float _navMeshInstantExecutionDelay = 2.0f;

    static constexpr float kWalkSpeed = 1.0f;
    static constexpr float kInstantSpeed = 10000.0f;
    static constexpr float kFirstLook = 0.25f;
    static constexpr float kArrived = 0.05f;

protected:
    void OnEnable() override;
    void OnStart() override;

private:
    void CharacterMovement(const CharacterMovementParameters& parameters);
    void IsPlayerNavMeshAgentEnabled(bool enabled);
    engine::Routine NavMeshArrival(std::function<void()> onComplete);

    engine::Ref<engine::NavMeshAgent> _agent;
    float _navMeshTimer = 0.0f;
};

}  // namespace game
