/*
 * Turns a held pointer into repeated clicks on the parent StatButtonBase. The press buys at once
 * and sets nextTime, and OnUpdate buys again whenever that time has passed and CanBuy still holds.
 */
#include "game/economy/StateIncreaserWithHolding.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/economy/StatButtonBase.h"
#include "game/shell/Currencies.h"

namespace game {

void StateIncreaserWithHolding::OnEnable() {
    statButtonBase = gameObject().GetComponentInParent<StatButtonBase>();
}

bool StateIncreaserWithHolding::CanBuy() const {
    return statButtonBase && Currencies::StatPoint() > 0 && statButtonBase->button &&
           statButtonBase->button->IsInteractable();
}

void StateIncreaserWithHolding::OnPointerDown(const engine::PointerEventData&) {
    if (!CanBuy()) return;
    buttonPressed = true;
    // With a delay of 0.2, a press at 1.0 s allows the next purchase just after 1.2 s.
    nextTime = engine::Time::time() + delay;
    statButtonBase->Click();
}

void StateIncreaserWithHolding::OnUpdate() {
    if (!buttonPressed || !statButtonBase || !statButtonBase->ButtonIsPressable()) return;
    if (engine::Time::time() <= nextTime || !CanBuy()) return;
    nextTime = engine::Time::time() + delay;
    statButtonBase->Click();
}

void StateIncreaserWithHolding::OnPointerUp(const engine::PointerEventData&) {
    buttonPressed = false;
}

// Sliding off ends the hold too; coming back needs a new press.
void StateIncreaserWithHolding::OnPointerExit(const engine::PointerEventData&) {
    buttonPressed = false;
}

}  // namespace game
