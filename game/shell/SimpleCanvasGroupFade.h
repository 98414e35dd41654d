#pragma once

#include "engine/core/Component.h"

namespace game {

// Fades the UI panel of its object's canvas group in or out, on real time (a paused game still
// fades its panels). Bound to buttons in the scenes.
class SimpleCanvasGroupFade : public engine::Component {
public:
    // Scene values
    bool deactivateIfAlpha0 = true;

    static constexpr float kFixedFadeTime = 0.25f;

    // After delay, the alpha jumps to beginAlpha and goes to endAlpha over duration. A fade to 0
    // ends with the panel letting touches through and switched off; a fade to (nearly) 1 blocks
    // touches from its start.
    void SetFade(float beginAlpha, float endAlpha, float duration, float delay);
    void SimpleFadeTo1(float duration);
    void SimpleFadeTo1Fixed(float delay);
    void SimpleFadeTo0(float duration);
    void SimpleFadeTo0Fixed(float delay);
    void SimpleFadeTo0WithClick(float duration);
    void PlaySound() {}

private:
    float CurrentAlpha() const;
};

}  // namespace game
