#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

// Base of the UI controls the player operates (buttons, dropdowns). A control takes the pointer
// presses that land on it, interactable or not, so they never fall through to a parent.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    // Scene values
    bool interactable = true;

    // Its own flag and every enabled canvas group above it allow interaction.
    bool IsInteractable() const;
    // A pointer went down on it and has not come up yet.
    bool isPointerDown() const { return pointerDown_; }

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;

protected:
    void OnDisable() override;

private:
    bool pointerDown_ = false;
};

}  // namespace engine
