#pragma once

#include <string>

namespace game {

// The payload of EnergyGameCompleted: the energy an energy game paid in this play and the game's
// name ("Drift", "Crossy", "Cups" or "Plank").
struct EnergyGameResult {
    int Item1 = 0;
    std::string Item2;
};

}  // namespace game
