/*
 * Tracks whether the player is using an object and decides when that use ends.
 * ClickableObjectClicked sets the shared in-use flag and remembers the object; after that,
 * movement in OnUpdate or a tap in OnTouchBegin leads to Stop. Both checks need the joystick
 * enabled, so nothing is stopped while the player is still being brought into place. Stop raises
 * MiniGameStopped, which this class also listens to for analytics and for turning the television
 * off.
 */
#include "game/meta/ClickableObjectController.h"

#include "engine/animation/Animator.h"
#include "engine/core/EnumName.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "game/framework/PerRun.h"
#include "game/meta/ClickableObjects.h"
#include "game/shell/GameClock.h"
#include "game/shell/StoryFlag.h"
#include "game/story/CharacterBlendAnimationManager.h"

#include <cmath>
#include <string>

namespace game {
namespace {

struct Statics {
    bool isAnyClickableObjectUsingByPlayer = false;
};

// Builds names such as "InGame:MiniGameStarted:TV", with the total game time as the float value.
void SendAnalytics(std::string_view what, const ClickableObjects& activity) {
    Events::InvokeEvent(
        EventName::CustomAnalyticEventWithFloat,
        PayloadList{"InGame:" + std::string(what) + ":" +
                        std::string(engine::EnumName(activity.ClickableObjectType())),
                    GameClock::TotalGameTime()});
}

}  // namespace

bool ClickableObjectController::IsAnyClickableObjectUsingByPlayer() {
    return PerRun<Statics>().isAnyClickableObjectUsingByPlayer;
}

void ClickableObjectController::SetIsAnyClickableObjectUsingByPlayer(bool value) {
    PerRun<Statics>().isAnyClickableObjectUsingByPlayer = value;
}

void ClickableObjectController::OnCreate() {
    SetIsAnyClickableObjectUsingByPlayer(false);
}

void ClickableObjectController::OnEnable() {
    AddEvent<&ClickableObjectController::OnEnableJoystick>(EventName::EnableJoystick);
    AddEvent<&ClickableObjectController::OnDisableJoystick>(EventName::DisableJoystick);
    AddEvent<&ClickableObjectController::OnClickableObjectClicked>(
        EventName::ClickableObjectClicked);
    AddEvent<&ClickableObjectController::OnTouchBegin>(EventName::TouchBegin);
    AddEvent<&ClickableObjectController::OnMiniGameStopped>(EventName::MiniGameStopped);
}

glm::vec3 ClickableObjectController::PlayerPosition() const {
    if (!_characterAnimator) return glm::vec3(0.0f);
    return _characterAnimator->transform().position();
}

void ClickableObjectController::OnEnableJoystick() {
    _isJoystickEnabled = true;
    // The animator is looked up on the first call that finds one and then kept. Until then
    // PlayerPosition returns the origin.
    if (!_characterAnimator)
        _characterAnimator = CharacterBlendAnimationManager::CharacterAnimator();
    // ClickableObjects raises EnableJoystick once the player has settled, so this is the resting
    // place from which walking off is measured.
    _posWhenJoystickEnabled = PlayerPosition();
}

void ClickableObjectController::OnClickableObjectClicked(const Payload& payload) {
    SetIsAnyClickableObjectUsingByPlayer(true);
    // A null payload still marks the player as busy, but with no object: no analytics are sent,
    // and the next tap stops the activity whatever it hits.
    _clickableObjectUsingByPlayer = payload.IsNull() ? nullptr : payload.As<ClickableObjects*>();
    if (_clickableObjectUsingByPlayer)
        SendAnalytics("MiniGameStarted", *_clickableObjectUsingByPlayer);
}

void ClickableObjectController::OnUpdate() {
    if (!IsAnyClickableObjectUsingByPlayer() || !_isJoystickEnabled) return;
    const glm::vec3 moved = PlayerPosition() - _posWhenJoystickEnabled;
    // Height is ignored and the two axes are added, not combined as a distance: 0.06 in x and 0.05
    // in z give 0.11, which passes the 0.1 limit although the straight line is only about 0.08.
    if (std::abs(moved.x) + std::abs(moved.z) > kMovedAway) Stop();
}

void ClickableObjectController::OnTouchBegin(int) {
    if (!IsAnyClickableObjectUsingByPlayer() || !_isJoystickEnabled) return;
    if (!_clickableObjectUsingByPlayer) {
        Stop();
        return;
    }
    // The tap keeps the activity going if the collider it hits belongs to some ClickableObjects,
    // not necessarily the one in use. A miss or another collider ends it.
    const auto hit = _clickableObjectUsingByPlayer->GetRaycastHit(ClickableObjects::kRayLength);
    if (!hit || !hit->collider ||
        !hit->collider->gameObject().GetComponentInParent<ClickableObjects>())
        Stop();
}

void ClickableObjectController::Stop() {
    StoryFlag::SetIsStoryOngoing(false);
    // The flag must be cleared before the event goes out, because ClickMeIndicatorHandler reads it
    // while handling MiniGameStopped and would otherwise keep its sign hidden.
    SetIsAnyClickableObjectUsingByPlayer(false);
    InvokeEvent(EventName::MiniGameStopped, _clickableObjectUsingByPlayer.Get());
}

void ClickableObjectController::OnMiniGameStopped(ClickableObjects* activity) {
    // Stop passes null when the activity had no object, so there is no type to report.
    if (!activity) return;
    SendAnalytics("MiniGameStopped", *activity);
    if (activity->ClickableObjectType() == ClickableObjects::ClickableObjectTypes::TV)
        InvokeEvent(EventName::IsTVActive, false);
}

}  // namespace game
