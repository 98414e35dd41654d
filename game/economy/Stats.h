#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/framework/ScriptBase.h"

#include <vector>

namespace game {

// The four upgrade stats bought with stat points: their saved levels, the values the economy reads
// from them, and the stats window's points counters and badges.
class Stats : public ScriptBase {
public:
    // Scene values
    std::vector<engine::Ref<engine::GameObject>> statsEnoughNotif;  // shown while points are left
    std::vector<engine::Ref<engine::Text>> statCount;               // the number of stat points

    // Stat levels run from 1 to this; a saved level outside is brought back with a warning.
    static constexpr int MaxStatLevel = 40;

    static int MinDrop();
    static void SetMinDrop(int value);
    static int MaxMerge();
    static void SetMaxMerge(int value);
    static int CrowdLevel();
    static void SetCrowdLevel(int value);
    static int MaxEnergy();
    static void SetMaxEnergy(int value);

    // The lowest note tier passers-by throw.
    static int MinDropValue();
    // The highest tier merging may reach (the money side caps it at the top tier).
    static int MaxMergeValue();
    // Extra energy units bought with the energy stat.
    static int MaxEnergyValue();

    // Index 0 luck, 1 merge ceiling, 2 crowd, anything else energy.
    static int GetStatByIndex(int index);
    static void SetStatByIndex(int index, int value);
    // One level up, never past MaxStatLevel.
    static void InreaseStatByIndex(int index);
    // The share of lucky entries in a passer-by's luck roll, from the beg level (0..1).
    static float GetCalculatedLuck();

    void CheckIfEnough(const Payload& payload);
    void CoinSpent(const Payload& payload);

protected:
    void OnEnable() override;
};

}  // namespace game
