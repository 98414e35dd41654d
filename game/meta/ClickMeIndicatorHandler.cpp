/*
 * Grows and shrinks a sign by tweening its scale between zero and one. The player's trigger
 * contacts and the game events all end in Show or Hide, and both go through Scale, which holds the
 * one running tween and the shown_ flag. The sphere that detects the player sits on the same
 * object, and it can stay switched off until the joystick is first enabled.
 */
#include "game/meta/ClickMeIndicatorHandler.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsStep.h"
#include "engine/physics/SphereCollider.h"
#include "engine/tween/Tweens.h"
#include "game/meta/ClickableObjectController.h"
#include "game/meta/MetaSceneWakeUpHandler.h"

namespace game {

void ClickMeIndicatorHandler::OnEnable() {
    engine::PhysicsStep::Require();
    AddEvent<&ClickMeIndicatorHandler::Hide>(EventName::ClickableObjectClicked);
    AddEvent<&ClickMeIndicatorHandler::Hide>(EventName::StatsWindowShown);
    AddEvent<&ClickMeIndicatorHandler::Show>(EventName::StatsWindowHidden);
    AddEvent<&ClickMeIndicatorHandler::OnMiniGameStopped>(EventName::MiniGameStopped);
    AddEvent<&ClickMeIndicatorHandler::OnEnableJoystick>(EventName::EnableJoystick);
}

void ClickMeIndicatorHandler::OnStart() {
    // ClickableObjects adds the sphere after this component, so it is looked up here and not in
    // OnEnable. If the scene starts asleep, the sphere stays off until OnEnableJoystick.
    _collider = GetComponent<engine::SphereCollider>();
    if (_collider) _collider->SetEnabled(!MetaSceneWakeUpHandler::IsSleepingOnStart());
    if (!ClickMeIndicator) return;
    ClickMeIndicator->SetActive(true);
    // The sign is active but has zero size, so Show only has to scale it.
    ClickMeIndicator->transform().SetLocalScale(glm::vec3(0.0f));
}

void ClickMeIndicatorHandler::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().CompareTag("Player") &&
        !ClickableObjectController::IsAnyClickableObjectUsingByPlayer())
        Show();
}

void ClickMeIndicatorHandler::OnTriggerExit(engine::Collider& other) {
    if (other.gameObject().CompareTag("Player")) Hide();
}

void ClickMeIndicatorHandler::OnMiniGameStopped(ClickableObjects*) {
    if (!_collider) return;
    // A player who never left the sphere causes no new enter contact when an activity ends, so the
    // current overlaps are replayed through OnTriggerEnter. Its in-use check passes because
    // ClickableObjectController clears the flag before it raises the event.
    for (engine::Collider* inside :
         engine::Physics::OverlapSphere(_collider->worldCenter(), _collider->worldRadius()))
        if (inside != _collider.Get()) OnTriggerEnter(*inside);
}

void ClickMeIndicatorHandler::OnEnableJoystick() {
    if (_collider) _collider->SetEnabled(true);
}

void ClickMeIndicatorHandler::Show() {
    Scale(1.0f, true);
}

void ClickMeIndicatorHandler::Hide() {
    Scale(0.0f, false);
}

void ClickMeIndicatorHandler::Scale(float to, bool growing) {
    shown_ = growing;
    if (!ClickMeIndicator) return;
    // Two live tweens would both write the scale, so the old one ends first and the new one
    // continues from the current size.
    _tweenClickMeIndicator.Kill();
    _tweenClickMeIndicator = engine::Tweens::Scale(ClickMeIndicator->transform(), to, kScaleTime)
                                 .SetEase(growing ? engine::Ease::OutSine : engine::Ease::InSine);
}

}  // namespace game
