#pragma once

#include "engine/core/Component.h"

namespace game {

// Sizes the alien outfit: when it is shown, its parent takes the outfit's scale.
class AlienAutoScaler : public engine::Component {
public:
    // Scene values
    float _defaultScale = 1.0f;
    float _scaleMultiplier = 1.0f;

protected:
    void OnEnable() override;
};

}  // namespace game
