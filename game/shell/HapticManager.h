#pragma once

#include "engine/core/Component.h"

namespace game {

// The haptic presets, for UI and animation events to call.
class HapticManager : public engine::Component {
public:
    void LightHaptic();
    void HeavyHaptic();
    void RigidHaptic();
    void SoftHaptic();
};

}  // namespace game
