/*
 * Tracks a press as one flag for all pointers, cleared on disable too, because a disabled control
 * is not sent the pointer-up.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::AllowInteraction(gameObject());
}

void Selectable::OnPointerDown(const PointerEventData&) {
    pointerDown_ = true;
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pointerDown_ = false;
}

void Selectable::OnDisable() {
    pointerDown_ = false;
}

}  // namespace engine
