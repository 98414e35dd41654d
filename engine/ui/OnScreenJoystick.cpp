/*
 * Turns one finger into a walking direction. Each update either looks for a finger to take or
 * follows the one held, and each change of value goes through Feed, so value_ and the target's
 * move are set together.
 */
#include "engine/ui/OnScreenJoystick.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/WalkInput.h"
#include "engine/ui/Graphic.h"

namespace engine {

void OnScreenJoystick::OnUpdate() {
    if (finger_)
        Follow();
    else
        Take();
}

void OnScreenJoystick::OnDisable() {
    Release();
}

void OnScreenJoystick::Take() {
    const auto* graphic = GetComponent<Graphic>();
    if (!graphic) return;
    for (const Touch& touch : Input::touches()) {
        // Only a touch that begins on the graphic counts; a finger sliding onto it is ignored.
        if (touch.phase != TouchPhase::Began || !graphic->Raycast(touch.position)) continue;
        finger_ = touch.fingerId;
        origin_ = touch.position;
        if (handle) handleRest_ = handle->position();
        Feed(glm::vec2(0.0f));
        return;
    }
}

void OnScreenJoystick::Follow() {
    for (const Touch& touch : Input::touches()) {
        if (touch.fingerId != *finger_) continue;
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) break;
        // With radius 90, an offset of 45 gives 0.5; an offset of 120 gives 1.33, cut to 1, so the
        // handle stops 90 from its rest.
        glm::vec2 value = radius > 0.0f ? (touch.position - origin_) / radius : glm::vec2(0.0f);
        if (glm::length(value) > 1.0f) value = glm::normalize(value);
        Feed(value);
        if (handle && handleRest_) handle->SetPosition(*handleRest_ + glm::vec3(value * radius, 0));
        return;
    }
    // Reached when the finger has ended, was cancelled or is no longer listed.
    Release();
}

void OnScreenJoystick::Release() {
    if (!finger_) return;
    finger_.reset();
    if (handle && handleRest_) handle->SetPosition(*handleRest_);
    Feed(glm::vec2(0.0f));
}

void OnScreenJoystick::Feed(const glm::vec2& value) {
    value_ = value;
    if (target) target->move = value;
}

}  // namespace engine
