#pragma once

#include "engine/core/Component.h"

namespace game {

// The alien outfit's endless pulse of its skinned mesh's blend shape 0 while it is shown.
class AlienOutfitBlendShapeTween : public engine::Component {
public:
    static constexpr float kLegSeconds = 1.0f;
    static constexpr float kFullWeight = 100.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
