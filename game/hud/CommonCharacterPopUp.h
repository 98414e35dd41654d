#pragma once

#include "engine/core/Ref.h"
#include "game/framework/ScriptBase.h"

namespace engine {
class CanvasGroup;
}

namespace game {

// The character stats window over the HUD: while it is open the story flag holds begging and the
// board, and the HUD is faded out.
class CommonCharacterPopUp : public ScriptBase {
public:
    // Scene values
    engine::Ref<engine::CanvasGroup> commonCharacterPopUp;  // the window; its first child pops
    engine::Ref<engine::CanvasGroup> inGameCanvasGroup;     // the HUD

    static constexpr float kTime = 0.25f;

    void ShowPopUp();
    void HidePopUo();
};

}  // namespace game
