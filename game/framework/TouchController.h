#pragma once

#include "game/framework/ScriptBase.h"

#include <unordered_map>

namespace game {

// Turns the engine's touches into the TouchBegin, TouchHold and TouchEnd bus events (payload: the
// finger id), dropping touches that begin on a UI element. Every TouchEnd pairs with an earlier
// TouchBegin of the same finger.
class TouchController : public ScriptBase {
public:
    // Polling runs only while this is true; the run's switch.
    static bool& IsTouchEnabled();

    // The touch of finger 0 is over a UI element.
    static bool HasPressedUIObject();
    // A UI element lies under the mouse position.
    static bool IsPointerOverUIObject();

protected:
    void OnUpdate() override;

private:
    void TouchBegin(int fingerId);
    void TouchHold(int fingerId);
    void TouchEnd(int fingerId);

    std::unordered_map<int, bool> isTouching;
    bool touchBeginSet = false;  // one flag for all fingers
};

}  // namespace game
