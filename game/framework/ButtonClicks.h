#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace game {

// A panel button's owner listens to its clicks while enabled: listen on enable, stop on disable.
template <class T>
void ListenToClicks(engine::Ref<engine::Button>& button, T* owner, bool listen) {
    if (!button) return;
    if (listen)
        button->onClick.AddListener<&T::Click>(owner);
    else
        button->onClick.RemoveListener<&T::Click>(owner);
}

}  // namespace game
