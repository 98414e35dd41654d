/*
 * Keeps diamonds, stat points, energy and the day in the preferences store, with no cached copy,
 * so each change reads the stored value and writes it back. The Add and Spend methods update the
 * balance before raising their event, so handlers see the new one. The Collect methods also set up
 * the next icon burst, which an event raised later in the same call sets off.
 */
#include "game/shell/GameLoop.h"

#include "engine/save/PrefsStore.h"
#include "game/framework/SaveKeys.h"
#include "game/services/QVRemoteConfig.h"
#include "game/shell/DollarUIAnim.h"
#include "game/shell/EnergyUIAnim.h"
#include "game/shell/GameLoopRunState.h"
#include "game/shell/StoryFlag.h"

#include <algorithm>

// GameLoop's currencies (diamonds, stat points), energy and days.

namespace game {
namespace {
using gameloop::Run;
}  // namespace

int GameLoop::Diamond() {
    return engine::PrefsStore::GetIntIn(SaveKeys::CurrentCoin, 0, 0);
}
void GameLoop::SetDiamond(int diamonds) {
    engine::PrefsStore::SetInt(SaveKeys::CurrentCoin, diamonds);
}
int GameLoop::StatPoint() {
    return engine::PrefsStore::GetIntIn(SaveKeys::CurrentStatPoint, 0, 0);
}
void GameLoop::SetStatPoint(int points) {
    engine::PrefsStore::SetInt(SaveKeys::CurrentStatPoint, points);
}
int GameLoop::Day() {
    return engine::PrefsStore::GetIntIn(SaveKeys::Day, 1, 1);
}
void GameLoop::SetDay(int day) {
    engine::PrefsStore::SetInt(SaveKeys::Day, day);
}

float GameLoop::Energy() {
    if (!QVRemoteConfig::EnergyEnabled()) return 100.0f;
    // With nothing stored, a configured 5 gives a tank of 5.99.
    return engine::PrefsStore::GetFloatIn(
        SaveKeys::Energy, static_cast<float>(QVRemoteConfig::UsableUserEnergy()) + 0.99f, 0.0f);
}
void GameLoop::SetEnergy(float energy) {
    engine::PrefsStore::SetFloat(SaveKeys::Energy, energy);
}

void GameLoop::AddDiamond(int amount, bool invokeEvent) {
    SetDiamond(engine::AddSaturated(Diamond(), amount));
    if (invokeEvent) InvokeEvent(EventName::CoinEarned, Diamond());
}

void GameLoop::SpendDiamond(int amount, bool invokeEvent) {
    // Spending more than the balance leaves 0: 5 less 8 gives max(0, -3) = 0. Nothing here refuses
    // the purchase, so a caller that needs the full price must compare first.
    SetDiamond(std::max(0, engine::SubtractSaturated(Diamond(), amount)));
    if (invokeEvent) InvokeEvent(EventName::CoinSpent, Diamond());
}

void GameLoop::CollectDiamond(int amount, glm::vec3 worldPos, int numInstantiate,
                              bool isScreenPos) {
    Run().coinsCollectedInLevel = engine::AddSaturated(Run().coinsCollectedInLevel, amount);
    // The burst parameters must be set before AddDiamond: its CoinEarned event plays the burst and
    // resets them.
    DollarUIAnim::BeginWorldPosition() = worldPos;
    DollarUIAnim::IsScreenPos() = isScreenPos;
    // Limits the icons, not the gain: 0 becomes 1 and 250 becomes 30, while the full amount is
    // credited.
    DollarUIAnim::InstantiateCount() = std::clamp(numInstantiate, 1, 30);
    AddDiamond(amount, true);
    InvokeEvent(EventName::CoinCollected, amount);
}

void GameLoop::AddStatPoint(int amount, bool invokeEvent) {
    SetStatPoint(engine::AddSaturated(StatPoint(), amount));
    // Carries the amount gained, unlike CoinEarned, which carries the new balance.
    if (invokeEvent) InvokeEvent(EventName::StatPointEarned, amount);
}

void GameLoop::SpendStatPoint(int amount, bool invokeEvent) {
    SetStatPoint(std::max(0, engine::SubtractSaturated(StatPoint(), amount)));
    if (invokeEvent) InvokeEvent(EventName::StatPointSpent, amount);
}

// While energy is switched off the tank reads 100 and the saved tank is left as it was, so it is
// still there when energy is switched on again.
void GameLoop::AddEnergy(float amount, bool invokeEvent) {
    if (QVRemoteConfig::EnergyEnabled()) {
        // A gain on an empty tank gets 0.99 on top: from 0, adding 5 stores 5.99, while from 2 it
        // stores 7.
        if (amount > 0 && Energy() < 0.0001f) SetEnergy(Energy() + 0.99f);
        SetEnergy(Energy() + amount);
    }
    if (invokeEvent) InvokeEvent(EventName::EnergyEarned, Energy());
}

void GameLoop::SpendEnergy(float amount, bool invokeEvent) {
    const bool energyOn = QVRemoteConfig::EnergyEnabled();
    if (energyOn) SetEnergy(std::max(Energy() - amount, 0.0f));
    if (invokeEvent) InvokeEvent(EventName::EnergySpent, Energy());
    // The exact comparison works because the clamp above stores 0.0f itself: 0.5 less 1 ends at 0,
    // not -0.5.
    if (energyOn && Energy() == 0.0f) InvokeEvent(EventName::OutOfEnergy);
}

void GameLoop::CollectEnergy(float amount, glm::vec3 worldPosition) {
    EnergyUIAnim::BeginWorldPosition() = worldPosition;
    // The cast drops the fraction, so 2.7 asks for 2 icons.
    EnergyUIAnim::InstantiateCount() = static_cast<int>(amount);
    AddEnergy(amount, true);
    InvokeEvent(EventName::EnergyCollected, amount);
}

void GameLoop::NextDay() {
    SetDay(engine::AddSaturated(Day(), 1));
    InvokeEvent(EventName::DayChanged, Day());
}

void GameLoop::CheckEnergy() {
    StartRoutine(EnergyCheck());
}

engine::Routine GameLoop::EnergyCheck() {
    co_await engine::EndOfFrame{};
    while (StoryFlag::IsStoryOngoing()) co_await engine::EndOfFrame{};
    // Spending 0 leaves the level as it is and is done for the events: EnergySpent with the
    // current energy, and OutOfEnergy if the tank is empty.
    SpendEnergy(0, true);
}

int GameLoop::CoinsCollectedInLevel() {
    return Run().coinsCollectedInLevel;
}

}  // namespace game
