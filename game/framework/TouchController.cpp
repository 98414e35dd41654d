/*
 * Polls the engine's touches each frame and turns their phases into begin, hold and end events
 * carrying the finger id. The isTouching entry of a finger decides what may be sent: a begin sets
 * it, holds need it, and an end clears it.
 */
#include "game/framework/TouchController.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "game/framework/PerRun.h"

namespace game {
namespace {
struct TouchSwitch {
    bool IsTouchEnabled = true;
};
}  // namespace

bool& TouchController::IsTouchEnabled() {
    return PerRun<TouchSwitch>().IsTouchEnabled;
}

bool TouchController::HasPressedUIObject() {
    return engine::EventSystem::IsPointerOverGameObject(0);
}

bool TouchController::IsPointerOverUIObject() {
    return !engine::EventSystem::RaycastAll(glm::vec2(engine::Input::mousePosition())).empty();
}

void TouchController::OnUpdate() {
    if (!IsTouchEnabled()) return;
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
        const engine::Touch& touch = engine::Input::GetTouch(i);
        switch (touch.phase) {
            case engine::TouchPhase::Began:
                TouchBegin(touch.fingerId);
                break;
            case engine::TouchPhase::Moved:
            case engine::TouchPhase::Stationary:
                TouchHold(touch.fingerId);
                break;
            case engine::TouchPhase::Ended:
            case engine::TouchPhase::Canceled:  // the system took the touch away: it ends like a
                                                // lifted finger
                TouchEnd(touch.fingerId);
                break;
        }
    }
}

void TouchController::TouchBegin(int fingerId) {
    // Finger 0 is normally the first finger down, whichever finger this is.
    if (HasPressedUIObject()) return;
    // Keeps a finger that is already down from sending a second begin.
    if (isTouching[fingerId]) return;
    isTouching[fingerId] = true;
    InvokeEvent(EventName::TouchBegin, fingerId);
    touchBeginSet = true;
}

void TouchController::TouchHold(int fingerId) {
    // A touch can reach its hold phase without a begin having been sent, for instance when polling
    // was switched off in its first frame. It then begins here, just before its first hold.
    if (!touchBeginSet) TouchBegin(fingerId);
    if (isTouching[fingerId]) InvokeEvent(EventName::TouchHold, fingerId);
}

void TouchController::TouchEnd(int fingerId) {
    // A touch whose begin was dropped ends silently.
    if (!isTouching[fingerId]) return;
    isTouching[fingerId] = false;
    InvokeEvent(EventName::TouchEnd, fingerId);
    touchBeginSet = false;
}

}  // namespace game
