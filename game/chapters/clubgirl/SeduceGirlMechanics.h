#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "game/chapters/clubgirl/GirlCommands.h"
#include "game/framework/ScriptBase.h"

namespace engine {
class Animator;
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace game {

// The girl of the car, club entry and club chapters: plays the animation the chapter asks for
// (with her balloon where she speaks) and walks to the spot it names. One move at a time: every
// movement command first stops the one running.
class SeduceGirlMechanics : public ScriptBase {
public:
    // Scene values
    engine::Ref<engine::Animator> _girlAnim;
    engine::Ref<engine::Transform> _StandOnClubEntrence;
    engine::Ref<engine::Transform> _InclubPos;
    engine::Ref<engine::Transform> _inFrontOfBodyguard;
    engine::Ref<engine::NavMeshAgent> _navmesh;  // only for the walk to the car

    static constexpr float kWalkSpeed = 1.0f;  // units a second
    static constexpr float kTurnTime = 0.5f;
    // Where she stops beside the car.
    static constexpr float kCarSideOffset = 0.25f;

    void ChangeGirlAnim(GirlAnimations animation);
    void GirlMovement(GirlMovementSituations situation);

protected:
    void OnEnable() override;

private:
    void MoveTo(const engine::Ref<engine::Transform>& spot);
    void MoveTowardsCar();
    void SetAgentEnabled(bool enabled);

    engine::TweenHandle movementTween;
};

}  // namespace game
