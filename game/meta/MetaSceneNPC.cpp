/*
 * Runs the house resident as one endless routine that wakes every few seconds and either tries a
 * free object beside her or walks to a random floor point. A block timer, counted down each frame,
 * holds back both choices at the start and after she takes an object. Stopping an object restarts
 * the routine, so each use ends with a fresh turn and pause. The object in use is held in one
 * reference, which the loop, the stop path and the public queries share.
 */
#include "game/meta/MetaSceneNPC.h"

#include "engine/animation/Animator.h"
#include "engine/core/EnumName.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/FindObjects.h"
#include "engine/tween/Tweens.h"
#include "game/chapters/club/Story7_InTheClub.h"
#include "game/meta/ClickableObjects.h"
#include "game/meta/MetaHouseHandler.h"

namespace game {

void MetaSceneNPC::OnStart() {
    if (_npc == NPCType::GirlAtClub && !Story7_InTheClub::IsStoryComplete()) {
        engine::Destroy(gameObject());
        return;
    }
    if (_npc == NPCType::Undefined)
        engine::Log::Warning("Define npc type.");
    else if (_npc != NPCType::GirlAtClub)
        engine::Log::Warning("Implement new type of NPC ({})", engine::EnumToString(_npc));
    _anim = gameObject().GetComponentInChildren<engine::Animator>(true);
    _metaHouseHandler = engine::FindObjectOfType<MetaHouseHandler>();
    // With a block of 7 seconds, a first pause of 1 and a decide delay of 5, the loop looks at
    // about 1, 6 and 11 seconds, and only the third look makes a choice.
    _movementBehaviourBlockTimer = engine::Random::Range(5.0f, 10.0f);
    RebootMovement();
}

void MetaSceneNPC::OnUpdate() {
    if (_movementBehaviourBlockTimer > 0.0f)
        _movementBehaviourBlockTimer -= engine::Time::deltaTime();
}

void MetaSceneNPC::RebootMovement() {
    // The old loop has to end first, or two loops would give her orders at the same time.
    if (_movementRoutine) StopRoutine(_movementRoutine);
    _currentlyUsedMiniGame = nullptr;
    _movementRoutine = StartRoutine(Behaviour());
}

engine::Routine MetaSceneNPC::Behaviour() {
    engine::Tweens::RotateQuaternion(transform(), glm::quat(1, 0, 0, 0), kTurnTime);
    co_await engine::Wait(kFirstPause);
    while (true) {
        // Checked even while the timer blocks choices, so she doesn't stay tied to an object that
        // has been hidden.
        if (_currentlyUsedMiniGame && !_currentlyUsedMiniGame->gameObject().activeInHierarchy())
            StopMiniGame();
        if (_movementBehaviourBlockTimer <= 0.0f) {
            engine::Random::Value();  // the walk chance's draw, which decides nothing yet
            // One draw settles the choice. With a chance of 0.25, a draw of 0.1 looks for an
            // object or leaves her at the one in use, and 0.6 ends the use and walks.
            const float r = engine::Random::Value();
            if (r < _activateMiniGameChance) {
                if (!_currentlyUsedMiniGame) TryToStartAnyMiniGame();
            } else {
                if (_currentlyUsedMiniGame) StopMiniGame();
                // Without an active floor there is nowhere to walk: she stays.
                if (const auto next = DecideNextPos()) SetDestination(*next);
            }
        }
        co_await engine::Wait(_decideDelay);
    }
}

void MetaSceneNPC::StopMiniGame() {
    if (!_currentlyUsedMiniGame) return;
    if (_anim) _anim->SetTrigger("Reset");
    IsNavAgentEnabled(true);
    engine::Ref<ClickableObjects> used = _currentlyUsedMiniGame;
    // Cleared before the object is told, so a call back into this method from there returns at
    // once instead of stopping twice.
    _currentlyUsedMiniGame = nullptr;
    if (used) used->OnNPCStoppedToUse();
    RebootMovement();
}

void MetaSceneNPC::IsNavAgentEnabled(bool enabled) {
    if (_agent) _agent->SetEnabled(enabled);
}

void MetaSceneNPC::SetDestination(const glm::vec3& position) {
    if (_agent && _agent->isActiveAndEnabled() && _agent->isOnNavMesh())
        _agent->SetDestination(position);
}

bool MetaSceneNPC::IsReachedDestination() const {
    return _agent && _agent->isActiveAndEnabled() && _agent->isOnNavMesh() &&
           _agent->remainingDistance() < kReachedDistance;
}

void MetaSceneNPC::TryToStartAnyMiniGame() {
    for (engine::Collider* collider : engine::Physics::OverlapSphere(
             transform().position(), kUseRadius, _layerMaskOfClickableObject)) {
        auto* object = collider->gameObject().GetComponentInParent<ClickableObjects>();
        if (!object || !object->isActiveAndEnabled() || object->IsUsingByNPC() ||
            object->IsUsingByPlayer())
            continue;
        _currentlyUsedMiniGame = object;
        // Added to what is left, not set: from the loop the timer is at or just below zero, so the
        // block is about 15 seconds, but a call with 6 seconds left makes it 21.
        _movementBehaviourBlockTimer += kUseBlock;
        object->OnUsedByNPC(this);
        return;
    }
}

std::optional<glm::vec3> MetaSceneNPC::DecideNextPos() {
    if (!_metaHouseHandler) return std::nullopt;
    const auto& floors = _metaHouseHandler->ActiveGroundColliders();
    if (floors.empty()) return std::nullopt;
    const int pick = engine::Random::Range(0, static_cast<int>(floors.size()));
    return GetRandomPosInCollider(*floors[static_cast<std::size_t>(pick)]);
}

// Draws each axis on its own from the collider's world box, so for a shape that doesn't fill its
// box the point can lie outside the shape.
glm::vec3 MetaSceneNPC::GetRandomPosInCollider(const engine::Collider& collider) {
    const engine::Bounds bounds = collider.bounds();
    const glm::vec3 low = bounds.min();
    const glm::vec3 high = bounds.max();
    return {engine::Random::Range(low.x, high.x), engine::Random::Range(low.y, high.y),
            engine::Random::Range(low.z, high.z)};
}

}  // namespace game
