#pragma once

#include "game/shell/FlyToCounterAnim.h"

namespace game {

// The burst of energy icons that flies into the HUD counter on every energy pickup.
class EnergyUIAnim : public FlyToCounterAnim<EnergyUIAnim> {
public:
    void PlayAnim();

protected:
    void OnEnable() override;
};

}  // namespace game
