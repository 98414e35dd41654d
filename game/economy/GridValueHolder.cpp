/*
 * Keeps one board cell's state in the preferences, under keys built from the cell's index, while
 * the live note object and the merge reservation stay in memory. The queries build on each other:
 * mergeable needs countable, countable needs not empty, and all of them start from moneyValue().
 * Because every key uses the index, it has to be set before anything is read or written. After a
 * restart CheckEmpty turns the saved value back into a request to spawn the note.
 */
#include "game/economy/GridValueHolder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/save/PrefsStore.h"
#include "game/economy/MoneyObject.h"
#include "game/economy/MoniesController.h"
#include "game/economy/SpawnMoneyOnGridParameters.h"
#include "game/framework/SaveKeys.h"

#include <string>

namespace game {
namespace {

std::string MoneyKey(int index) {
    return SaveKeys::MoneyLevelOnGrid(index);
}
std::string RewardedKey(int index) {
    return SaveKeys::IsRewardedGrid(index);
}
std::string BubbleKey(int index) {
    return SaveKeys::MoneyBubbleOnGrid(index);
}

constexpr int kEmpty = static_cast<int>(MoneyValue::Null);

}  // namespace

engine::Transform* GridValueHolder::CurrentMoneyTransform() const {
    return CurrentMoneyObject ? &CurrentMoneyObject->transform() : nullptr;
}

MoneyValue GridValueHolder::moneyValue() const {
    // The reservation hides the stored value without changing it, so a reserved cell is neither
    // empty nor countable.
    if (reserved_) return MoneyValue::Letter;
    return static_cast<MoneyValue>(engine::PrefsStore::GetInt(MoneyKey(gridIndexValue), kEmpty));
}

void GridValueHolder::SetMoneyValue(MoneyValue value) {
    engine::PrefsStore::SetInt(MoneyKey(gridIndexValue), static_cast<int>(value));
}

bool GridValueHolder::IsRewarded() const {
    return engine::PrefsStore::GetInt(RewardedKey(gridIndexValue), 0) == 1;
}

bool GridValueHolder::isEmpty() const {
    return !IsRewarded() && moneyValue() == MoneyValue::Null;
}

bool GridValueHolder::HasCountableMoney() const {
    if (isEmpty()) return false;
    const MoneyValue value = moneyValue();
    // A saved note whose object has not been set yet is not countable, though its cell is not
    // empty.
    return value != MoneyValue::Null && value != MoneyValue::Letter && CurrentMoneyObject &&
           !CurrentMoneyObject->IsRewarded;
}

bool GridValueHolder::HasMergeableMoney() const {
    // HasCountableMoney() must come first: it proves CurrentMoneyObject is set before the later
    // tests use it. A note already at the highest value fails the strict comparison.
    return HasCountableMoney() && moneyValue() < MoniesController::HIGHEST_MONEY_VALUE() &&
           !CurrentMoneyObject->IsMerging() && !CurrentMoneyObject->IsDragged();
}

void GridValueHolder::SetCurrentMoney(MoneyObject* money) {
    CurrentMoneyObject = money;
}

// Clears the note and its bubble mark but leaves the rewarded lock and the reservation as they
// are.
void GridValueHolder::SetEmpty() {
    SetMoneyValue(MoneyValue::Null);
    SetHoldsBubble(false);
    CurrentMoneyObject = nullptr;
}

void GridValueHolder::CheckEmpty() {
    const MoneyValue value = moneyValue();
    if (!IsKnownMoneyValue(value)) {
        engine::Log::Warning("Cell {} held the unknown note value {}; it is emptied",
                             gridIndexValue, static_cast<int>(value));
        SetEmpty();
        return;
    }
    if (engine::PrefsStore::GetInt(BubbleKey(gridIndexValue), 0) == 1) {
        // The bubble's offer ended with the run that showed it.
        SetEmpty();
        return;
    }
    // Both tests are needed: a locked cell without a note is not empty, yet has nothing to spawn.
    // A locked cell with a saved note still goes on to the request.
    if (isEmpty() || value == MoneyValue::Null) return;
    InvokeEvent(
        EventName::SpawnMoneyOnGrid,
        SpawnMoneyOnGridParameters{SpawnMoneySituation::onSpecificGrid, value, glm::vec3(0.0f),
                                   gridIndexValue, SpawnedMoneyType::Unidentified});
}

void GridValueHolder::SetGridIndexValue(int index, engine::Transform*) {
    gridIndexValue = index;
}

void GridValueHolder::SetHoldsBubble(bool holds) {
    if (holds)
        engine::PrefsStore::SetInt(BubbleKey(gridIndexValue), 1);
    else if (engine::PrefsStore::HasKey(BubbleKey(gridIndexValue)))
        engine::PrefsStore::DeleteKey(BubbleKey(gridIndexValue));
}

void GridValueHolder::SetIsRewarded(int index, bool value) {
    engine::PrefsStore::SetInt(RewardedKey(index), value ? 1 : 0);
}

bool GridValueHolder::IsRewardedSetBefore(int index) {
    // Tells a cell saved as unlocked (0) from one never written, which IsRewarded() reads alike as
    // false.
    return engine::PrefsStore::HasKey(RewardedKey(index));
}

void GridValueHolder::OnUnlocked(float) {
    SetIsRewarded(false);
}

}  // namespace game
