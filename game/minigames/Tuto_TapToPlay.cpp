/*
 * Hides a hint in one of two ways, fixed when it is enabled by which touch events it subscribes
 * to. In hold mode it goes while the finger is still down, and releaseEvent is invoked only in
 * release mode.
 */
#include "game/minigames/Tuto_TapToPlay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

void Tuto_TapToPlay::OnEnable() {
    if (requireHoldToHide) {
        AddEvent<&Tuto_TapToPlay::TouchBegin>(EventName::TouchBegin);
        AddEvent<&Tuto_TapToPlay::TouchHold>(EventName::TouchHold);
    } else {
        AddEvent<&Tuto_TapToPlay::TouchEnd>(EventName::TouchEnd);
    }
}

void Tuto_TapToPlay::TouchBegin() {
    inputTime = engine::Time::time();
}

void Tuto_TapToPlay::TouchHold() {
    if (engine::Time::time() - inputTime > requiredHoldTime) gameObject().SetActive(false);
}

void Tuto_TapToPlay::TouchEnd() {
    gameObject().SetActive(false);
    releaseEvent.Invoke();
}

}  // namespace game
