#pragma once

#include "game/framework/ScriptBase.h"

namespace game {

// An energy game's hint that hides after the first touch held longer than requiredHoldTime.
class Tuto_HoldToPlay : public ScriptBase {
public:
    // Scene values
    float requiredHoldTime = 0.25f;

protected:
    void OnEnable() override;

private:
    void TouchBegin();
    void TouchEnd();

    float inputTime = 0.0f;
};

}  // namespace game
