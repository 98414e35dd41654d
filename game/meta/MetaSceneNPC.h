#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <glm/glm.hpp>

#include <optional>

namespace engine {
class Animator;
class Collider;
class NavMeshAgent;
}  // namespace engine

namespace game {

class ClickableObjects;
class MetaHouseHandler;

// The house's resident: once the club chapter is done she wanders between random points of the
// floors and now and then uses a free home object next to her.
class MetaSceneNPC : public engine::Component {
public:
    enum class NPCType { Undefined = -1, GirlAtClub = 0 };

    // Scene values
    NPCType _npc = NPCType::Undefined;
    engine::Ref<engine::NavMeshAgent> _agent;
    float _decideDelay = 5.0f;
    float _activateMiniGameChance = 0.25f;
    int _layerMaskOfClickableObject = 1 << 14;
    float _moveChance = 0.6f;
    float _blockDurationOfMiniGameAfterUsedOne = 30.0f;

    static constexpr float kReachedDistance = 0.85f;
    static constexpr float kUseRadius = 1.0f;
    static constexpr float kUseBlock = 15.0f;
    static constexpr float kTurnTime = 0.9f;
    static constexpr float kFirstPause = 1.0f;

    engine::Animator* Anim() const { return _anim.Get(); }
    void StopMiniGame();
    void IsNavAgentEnabled(bool enabled);
    void SetDestination(const glm::vec3& position);
    bool IsReachedDestination() const;
    bool IsUsingAnyMiniGame() const { return static_cast<bool>(_currentlyUsedMiniGame); }
    ClickableObjects* currentlyUsedMiniGame() const { return _currentlyUsedMiniGame.Get(); }
    void RebootMovement();
    void TryToStartAnyMiniGame();
    // A random point of a floor area, or none when the house has no active floor collider.
    std::optional<glm::vec3> DecideNextPos();
    static glm::vec3 GetRandomPosInCollider(const engine::Collider& collider);

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    engine::Routine Behaviour();

    engine::Ref<engine::Animator> _anim;
    float _movementBehaviourBlockTimer = 0.0f;
    engine::RoutineHandle _movementRoutine;
    engine::Ref<MetaHouseHandler> _metaHouseHandler;
    engine::Ref<ClickableObjects> _currentlyUsedMiniGame;
};

}  // namespace game
