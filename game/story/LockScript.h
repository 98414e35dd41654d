#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "game/framework/ScriptBase.h"

namespace game {

// A card's padlock.
class LockScript : public ScriptBase {
public:
    // Scene values
    engine::Ref<engine::Animator> lockAnim;

    // Hidden at once for a card open from the chapter's start, else broken open with a sound.
    // A padlock opens once: later calls leave it as it is.
    void OpenLock();
    bool IsOpened() const { return isOpened; }

private:
    bool isOpened = false;
};

}  // namespace game
