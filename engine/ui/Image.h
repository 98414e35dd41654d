#pragma once

#include "engine/ui/Graphic.h"

#include <algorithm>
#include <string>

namespace engine {

// A sprite drawn in a UI rectangle, optionally only partly filled (a bar, a countdown ring).
class Image : public Graphic {
public:
    // Scene values
    std::string sprite;  // the sprite's resource name; empty draws a plain rectangle of the colour

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
