/*
 * Measures each touch from its begin event to its end event and hides the hint at the release if
 * it lasted longer than requiredHoldTime.
 */
#include "game/minigames/Tuto_HoldToPlay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

void Tuto_HoldToPlay::OnEnable() {
    AddEvent<&Tuto_HoldToPlay::TouchBegin>(EventName::TouchBegin);
    AddEvent<&Tuto_HoldToPlay::TouchEnd>(EventName::TouchEnd);
}

void Tuto_HoldToPlay::TouchBegin() {
    inputTime = engine::Time::time();
}

void Tuto_HoldToPlay::TouchEnd() {
    if (engine::Time::time() - inputTime > requiredHoldTime) gameObject().SetActive(false);
}

}  // namespace game
