#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/framework/ScriptBase.h"
#include "game/story/CharacterMovementParameters.h"

#include <glm/glm.hpp>

namespace engine {
class Animator;
class Collider;
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace game {

// Moves the player on the bus's requests: walks to a point and reports arrival, places it,
// parents it to a moving object, switches its agent, and hands it to joystick walking and back.
// Every frame it turns the measured speed into the animator's "Speed".
class MovementManager : public ScriptBase {
public:
    // Scene values
    engine::Ref<engine::NavMeshAgent> _navmesh;
    engine::Ref<engine::Collider> lv1Collider;

    static constexpr float kArrivalDistance = 0.05f;
    static constexpr float kArrivalLimit = 10.0f;  // seconds of polling before it gives up
    static constexpr int kSettleFrames = 6;

    // The player's position as last sampled.
    static glm::vec3 CurrentPos();
    glm::vec3 velocity() const { return velocity_; }
    bool isJoystickEnabled() const { return isJoystickEnabled_; }

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    void CharacterMovement(const CharacterMovementParameters& parameters);
    void IsPlayerNavMeshAgentEnabled(bool enabled);
    void SetCharacterPositionAndRotation(engine::Transform* pose);
    void MakeChildAndAlignCharacter(engine::Transform* parent);
    void EnableJoystick();
    void DisableJoystick();
    void SetAgent(bool enabled);
    void SetJoystick(bool on);
    engine::Routine ArrivalCheck(std::function<void()> onComplete);

    engine::Ref<engine::Transform> _self;
    engine::Ref<engine::Animator> _animator;
    glm::vec3 velocity_{0.0f};
    float velocityMagnitude = 0.0f;
    bool isJoystickEnabled_ = false;
    bool warnedNoSpeed_ = false;
    engine::RoutineHandle arrivalCheck_;
};

}  // namespace game
