#pragma once

#include "engine/core/Component.h"

namespace game {

// A label under one step of the energy stat: the energy bank at that step, with the energy icon.
class StepEnergySetter : public engine::Component {
public:
    // Scene values
    int step = 0;

protected:
    void OnStart() override;
};

}  // namespace game
