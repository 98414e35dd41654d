#pragma once

#include "game/framework/ScriptBase.h"

namespace game {

// The upgrade stats' saved levels and the values derived from them.
class Stats : public ScriptBase {
public:
    // Luck: the lowest note tier passers-by throw.
    static int MinDrop();
    static void SetMinDrop(int value);
    static int MinDropValue();
    // The merge ceiling: the highest tier merging may reach.
    static int MaxMerge();
    static void SetMaxMerge(int value);
    static int MaxMergeValue();

    static int MaxEnergy();
    static void SetMaxEnergy(int value);
    // Extra energy units bought with the energy stat.
    static int MaxEnergyValue();
};

}  // namespace game
