#pragma once

#include "game/framework/ScriptBase.h"

namespace game {

// The upgrade stats' saved levels and the values derived from them.
class Stats : public ScriptBase {
public:
    static int MaxEnergy();
    static void SetMaxEnergy(int value);
    // Extra energy units bought with the energy stat.
    static int MaxEnergyValue();
};

}  // namespace game
