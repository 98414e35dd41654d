#pragma once

#include "engine/core/ListenerList.h"
#include "game/framework/ScriptBase.h"

namespace game {

// An energy game's hint that hides at the first touch's end, or, with requireHoldToHide, once a
// touch has been held longer than requiredHoldTime.
class Tuto_TapToPlay : public ScriptBase {
public:
    // Scene values
    bool requireHoldToHide = false;
    float requiredHoldTime = 0.25f;
    engine::ListenerList<> releaseEvent;

protected:
    void OnEnable() override;

private:
    void TouchBegin();
    void TouchHold();
    void TouchEnd();

    float inputTime = 0.0f;
};

}  // namespace game
