/*
 * Reads and writes the player's counters straight through the preference store, so no balance is
 * cached here. Adding and spending go through the getter and setter pairs; whole numbers saturate
 * instead of overflowing, and spending stops at zero. The collect methods set the start point and
 * icon count of the UI animation before they raise events, so that a listener already finds them
 * in place.
 */
#include "game/shell/Currencies.h"

#include "engine/save/PrefsStore.h"
#include "game/framework/Events.h"
#include "game/framework/SaveKeys.h"
#include "game/services/QVRemoteConfig.h"
#include "game/shell/DollarUIAnim.h"
#include "game/shell/EnergyUIAnim.h"
#include "game/shell/GameLoopRunState.h"

#include <algorithm>

namespace game {
namespace {
using gameloop::Run;
}  // namespace

int Currencies::Diamond() {
    return engine::PrefsStore::GetIntIn(SaveKeys::CurrentCoin, 0, 0);
}
void Currencies::SetDiamond(int diamonds) {
    engine::PrefsStore::SetInt(SaveKeys::CurrentCoin, diamonds);
}
int Currencies::StatPoint() {
    return engine::PrefsStore::GetIntIn(SaveKeys::CurrentStatPoint, 0, 0);
}
void Currencies::SetStatPoint(int points) {
    engine::PrefsStore::SetInt(SaveKeys::CurrentStatPoint, points);
}
int Currencies::Day() {
    return engine::PrefsStore::GetIntIn(SaveKeys::Day, 1, 1);
}
void Currencies::SetDay(int day) {
    engine::PrefsStore::SetInt(SaveKeys::Day, day);
}

float Currencies::Energy() {
    if (!QVRemoteConfig::EnergyEnabled()) return 100.0f;
    return engine::PrefsStore::GetFloatIn(
        SaveKeys::Energy, static_cast<float>(QVRemoteConfig::UsableUserEnergy()) + 0.99f, 0.0f);
}
void Currencies::SetEnergy(float energy) {
    engine::PrefsStore::SetFloat(SaveKeys::Energy, energy);
}

void Currencies::AddDiamond(int amount, bool invokeEvent) {
    SetDiamond(engine::AddSaturated(Diamond(), amount));
    // Listeners get the new balance here, whereas the stat point events carry the amount asked
    // for.
    if (invokeEvent) Events::InvokeEvent(EventName::CoinEarned, Diamond());
}

void Currencies::SpendDiamond(int amount, bool invokeEvent) {
    // Spending more than is held empties the balance: 30 minus 50 gives -20, which is stored as 0.
    SetDiamond(std::max(0, engine::SubtractSaturated(Diamond(), amount)));
    if (invokeEvent) Events::InvokeEvent(EventName::CoinSpent, Diamond());
}

void Currencies::CollectDiamond(int amount, glm::vec3 worldPos, int numInstantiate,
                                bool isScreenPos) {
    Run().coinsCollectedInLevel = engine::AddSaturated(Run().coinsCollectedInLevel, amount);
    DollarUIAnim::BeginWorldPosition() = worldPos;
    DollarUIAnim::IsScreenPos() = isScreenPos;
    // Only the icon count is limited, not the amount: 500 diamonds with a count of 100 add 500 and
    // set 30, and a count of 0 becomes 1.
    DollarUIAnim::InstantiateCount() = std::clamp(numInstantiate, 1, 30);
    AddDiamond(amount, true);
    Events::InvokeEvent(EventName::CoinCollected, amount);
}

void Currencies::AddStatPoint(int amount, bool invokeEvent) {
    SetStatPoint(engine::AddSaturated(StatPoint(), amount));
    if (invokeEvent) Events::InvokeEvent(EventName::StatPointEarned, amount);
}

void Currencies::SpendStatPoint(int amount, bool invokeEvent) {
    SetStatPoint(std::max(0, engine::SubtractSaturated(StatPoint(), amount)));
    if (invokeEvent) Events::InvokeEvent(EventName::StatPointSpent, amount);
}

// While energy is switched off the tank reads 100 and the saved tank is left as it was, so it is
// still there when energy is switched on again.
void Currencies::AddEnergy(float amount, bool invokeEvent) {
    if (QVRemoteConfig::EnergyEnabled()) {
        // An empty tank first gets 0.99, so adding 5 to 0 stores 5.99, while adding 5 to 2.5
        // stores 7.5.
        if (amount > 0 && Energy() < 0.0001f) SetEnergy(Energy() + 0.99f);
        SetEnergy(Energy() + amount);
    }
    if (invokeEvent) Events::InvokeEvent(EventName::EnergyEarned, Energy());
}

void Currencies::SpendEnergy(float amount, bool invokeEvent) {
    const bool energyOn = QVRemoteConfig::EnergyEnabled();
    if (energyOn) SetEnergy(std::max(Energy() - amount, 0.0f));
    if (invokeEvent) Events::InvokeEvent(EventName::EnergySpent, Energy());
    // Raised even when invokeEvent is false. Energy is read again here, so a listener of
    // EnergySpent that refills the tank can keep this event from going out.
    if (energyOn && Energy() == 0.0f) Events::InvokeEvent(EventName::OutOfEnergy);
}

void Currencies::CollectEnergy(float amount, glm::vec3 worldPosition) {
    EnergyUIAnim::BeginWorldPosition() = worldPosition;
    // The cast drops the fraction: 2.7 energy sets a count of 2, though the full 2.7 is added.
    EnergyUIAnim::InstantiateCount() = static_cast<int>(amount);
    AddEnergy(amount, true);
    Events::InvokeEvent(EventName::EnergyCollected, amount);
}

void Currencies::NextDay() {
    // The new day and what it resets (character cards, letters) are one write.
    engine::PrefsStore::Batch day;
    SetDay(engine::AddSaturated(Day(), 1));
    Events::InvokeEvent(EventName::DayChanged, Day());
}

int Currencies::CoinsCollectedInLevel() {
    return Run().coinsCollectedInLevel;
}

}  // namespace game
