#pragma once

#include "engine/core/Component.h"

namespace game {

// An energy pickup on a road lane.
class CrossyEnergy : public engine::Component {
public:
    // Scene values
    int amount = 1;
    bool isUsed = false;
};

// On its first frame shows each road lane's pickup (one still on) with the availability chance.
class CrossyEnergyGenerator : public engine::Component {
public:
    // Scene values
    float energyAvailabilityPercentage = 0.7f;

protected:
    void OnStart() override;
};

}  // namespace game
