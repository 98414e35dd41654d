#pragma once

#include "game/framework/ScriptBase.h"

namespace game {

// A light that blinks dark on every character level-up and comes back with a little overshoot.
class LightEffect : public ScriptBase {
public:
    static constexpr float kDark = 0.02f;

protected:
    void OnEnable() override;
    void OnStart() override;

private:
    void OnLevelUp();

    float defaultIntensity_ = 1.0f;
};

}  // namespace game
