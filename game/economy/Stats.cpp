#include "game/economy/Stats.h"

#include "engine/save/PrefsStore.h"
#include "game/framework/SaveKeys.h"

#include <array>
#include <span>

namespace game {
namespace {

// The index before the first threshold above the level (never below 0); the last index when
// no threshold is above it.
int StepOf(int level, std::span<const int> thresholds) {
    for (std::size_t i = 0; i < thresholds.size(); ++i)
        if (thresholds[i] > level) return i == 0 ? 0 : static_cast<int>(i) - 1;
    return static_cast<int>(thresholds.size()) - 1;
}

constexpr std::array<int, 4> kLuckSteps{0, 10, 23, 40};
constexpr std::array<int, 5> kEnergySteps{0, 1, 2, 3, 4};

}  // namespace

int Stats::MinDrop() {
    return engine::PrefsStore::GetInt(SaveKeys::LuckLevel, 1);
}
void Stats::SetMinDrop(int value) {
    engine::PrefsStore::SetInt(SaveKeys::LuckLevel, value);
}
int Stats::MinDropValue() {
    return StepOf(MinDrop(), kLuckSteps);
}

int Stats::MaxMerge() {
    return engine::PrefsStore::GetInt(SaveKeys::MaxMerge, 1);
}
void Stats::SetMaxMerge(int value) {
    engine::PrefsStore::SetInt(SaveKeys::MaxMerge, value);
}
int Stats::MaxMergeValue() {
    return MaxMerge() / 3 + 3;
}

int Stats::MaxEnergy() {
    return engine::PrefsStore::GetInt(SaveKeys::MaxEnergy, 1);
}
void Stats::SetMaxEnergy(int value) {
    engine::PrefsStore::SetInt(SaveKeys::MaxEnergy, value);
}
int Stats::MaxEnergyValue() {
    return StepOf(MaxEnergy(), kEnergySteps);
}

}  // namespace game
