#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "game/framework/ScriptBase.h"

namespace game {

class StatButtonBase;

// Holding a stat button buys one level at the press and then one every `delay` seconds while
// points are left and the button stays interactable.
class StateIncreaserWithHolding : public ScriptBase,
                                  public engine::IPointerDownHandler,
                                  public engine::IPointerUpHandler,
                                  public engine::IPointerExitHandler {
public:
    // Scene values
    float delay = 0.2f;

    void OnPointerDown(const engine::PointerEventData& eventData) override;
    void OnPointerUp(const engine::PointerEventData& eventData) override;
    void OnPointerExit(const engine::PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    bool CanBuy() const;

    bool buttonPressed = false;
    engine::Ref<StatButtonBase> statButtonBase;  // found in the parents when enabled
    float nextTime = 0.0f;
};

}  // namespace game
