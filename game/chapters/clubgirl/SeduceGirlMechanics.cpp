/*
 * Carries out the club girl's commands: an animation event sets a trigger, shows a balloon or does
 * both, and a movement event starts or stops a walk. She is moved in two ways, by a tween in
 * MoveTo and by her navigation agent in MoveTowardsCar, and the two must not drive her transform
 * together. So GirlMovement kills the running tween before it acts, and MoveTo switches the agent
 * off before starting a new one. Apart from the scene references, the tween's handle is all that
 * is kept between calls.
 */
#include "game/chapters/clubgirl/SeduceGirlMechanics.h"

#include "engine/animation/Animator.h"
#include "engine/core/EnumName.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/tween/Tweens.h"
#include "game/story/TalkBalloon.h"

namespace game {

void SeduceGirlMechanics::OnEnable() {
    AddEvent<&SeduceGirlMechanics::ChangeGirlAnim>(EventName::GirlAnimationMechanic);
    AddEvent<&SeduceGirlMechanics::GirlMovement>(EventName::GirlMovementMechanic);
}

void SeduceGirlMechanics::ChangeGirlAnim(GirlAnimations animation) {
    const auto trigger = [this](const char* name) {
        if (_girlAnim) _girlAnim->SetTrigger(name);
    };
    const auto say = [](const char* message, const char* key, float duration, float delay) {
        TalkBalloon::ShowTalkBalloon(TalkingOwner::ClubGirl, message, key, duration, delay);
    };
    switch (animation) {
        case GirlAnimations::No:
            trigger("NoAnim");
            say("GO AWAY!", "clubGirlGoAway", 3.0f, 1.0f);
            return;
        case GirlAnimations::Idle:
            trigger("IdleAnim");
            // Ends a walk made by the agent. A walk made by the tween is not touched and goes on
            // until a movement command.
            SetAgentEnabled(false);
            return;
        case GirlAnimations::Walk:
            trigger("LetsWalk");
            return;
        case GirlAnimations::Happy:
            // No trigger is set here, so she speaks in whatever animation she is playing.
            say("I LIKED YOU!", "clubGirlLikeYou", 3.0f, 0.0f);
            return;
        case GirlAnimations::Hello:
            trigger("Hello");
            say("HI", "clubGirlHi", 3.0f, 1.0f);
            return;
        case GirlAnimations::Stand:
            trigger("Stand");
            return;
        case GirlAnimations::GetInCar:
            trigger("GetInCar");
            SetAgentEnabled(false);
            return;
        case GirlAnimations::GetOutCar:
            trigger("GetOutCar");
            // The angle is measured from her parent. When she gets out of the car she is still its
            // child, so she turns relative to the car and not to the scene.
            engine::Tweens::LocalRotate(transform(), {0.0f, -90.0f, 0.0f}, 0.1f);
            say("THANKS!", "clubGirlThanks", 2.0f, 2.0f);
            return;
    }
}

void SeduceGirlMechanics::GirlMovement(GirlMovementSituations situation) {
    // This is all that KillMovementTween needs, so its case just returns. It reaches the tween
    // only; a walk by the agent ends when the agent is switched off.
    if (movementTween.IsActive()) movementTween.Kill();
    switch (situation) {
        case GirlMovementSituations::OnClubEntrence:
            MoveTo(_StandOnClubEntrence);
            return;
        case GirlMovementSituations::InClub:
            MoveTo(_InclubPos);
            return;
        case GirlMovementSituations::InFrontOfBodyguard:
            // Off the car she rode in, where she stands now.
            transform().SetParent(nullptr, true);
            MoveTo(_inFrontOfBodyguard);
            return;
        case GirlMovementSituations::MoveTowardsCar:
            MoveTowardsCar();
            return;
        case GirlMovementSituations::KillMovementTween:
            return;
    }
    // Each named situation returns from the switch, so this line is reached only by a value
    // outside the enum.
    engine::Log::Error("GirlMovementSituation ({}) is not implemented.",
                       engine::EnumToString(situation));
}

void SeduceGirlMechanics::MoveTo(const engine::Ref<engine::Transform>& spot) {
    // Done before the spot is checked, so that a command with an unset spot still ends a walk by
    // the agent.
    SetAgentEnabled(false);
    if (!spot) {
        engine::Log::Error("{}: a spot of the girl is not set, she stays where she is",
                           gameObject().name());
        return;
    }
    const glm::vec3 target = spot->position();
    // Being speed based, the tween takes kWalkSpeed as units a second and not as a duration: a
    // spot 4 units away takes 4 seconds. Linear easing keeps the pace even.
    movementTween = engine::Tweens::Move(transform(), target, kWalkSpeed)
                        .SetSpeedBased()
                        .SetEase(engine::Ease::Linear);
    // Turning about Y alone keeps her upright when the spot is higher or lower. The turn is not
    // stored in movementTween, so killing that handle leaves it running.
    engine::Tweens::LookAt(transform(), target, kTurnTime, engine::AxisConstraint::Y);
}

void SeduceGirlMechanics::MoveTowardsCar() {
    engine::GameObject* car = engine::GameObject::Find("carDrive");
    if (!car) {
        engine::Log::Error("{}: the scene has no car named 'carDrive', she stays where she is",
                           gameObject().name());
        return;
    }
    if (!_navmesh) {
        engine::Log::Error("{}: she has no navigation agent, the walk to the car is skipped",
                           gameObject().name());
        return;
    }
    // The agent is switched on before it is asked about the mesh, since a disabled agent has no
    // place on it.
    _navmesh->SetEnabled(true);
    if (!_navmesh->isOnNavMesh()) {
        engine::Log::Warning(
            "{}: her agent is off the navigation mesh, the walk to the car is "
            "skipped",
            gameObject().name());
        return;
    }
    // The goal is beside the car along the scene's x axis: a car at x 5 gives 5.25. It is worked
    // out once and does not follow a car that drives off.
    _navmesh->SetDestination(car->transform().position() + glm::vec3(kCarSideOffset, 0.0f, 0.0f));
}

void SeduceGirlMechanics::SetAgentEnabled(bool enabled) {
    if (_navmesh) _navmesh->SetEnabled(enabled);
}

}  // namespace game
