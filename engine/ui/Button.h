#pragma once

#include "engine/core/ListenerList.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A button: a click (pressed and released on it) runs its listeners while it is enabled on an
// active object and interactable. It is hit through the graphics on its object and its children.
class Button : public Selectable, public IPointerClickHandler {
public:
    ListenerList<> onClick;

    void OnPointerClick(const PointerEventData& eventData) override;
};

}  // namespace engine
