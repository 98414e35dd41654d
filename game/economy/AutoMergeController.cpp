/*
 * Merges pairs of equal notes on a timer while a rewarded period lasts. Activate sets the period,
 * OnUpdate counts it down and starts a MergeCheck per interval, and MergeCheck picks a pair and
 * announces it by event. _target links the check to the hand: OnLateUpdate keeps the hand on it
 * until OnMoneyMerged clears it.
 */
#include "game/economy/AutoMergeController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/economy/GridValueHolder.h"
#include "game/economy/MoneyMergeParameters.h"
#include "game/economy/MoneyObject.h"
#include "game/services/QVRemoteConfig.h"
#include "game/shell/StoryFlag.h"

#include <map>

namespace game {

void AutoMergeController::Initialize(const std::vector<engine::Ref<GridValueHolder>>& cells) {
    if (!QVRemoteConfig::EnableAutoMerge()) SetEnabled(false);
    _gridValueHolders = cells;
}

void AutoMergeController::OnEnable() {
    ShowHand(false);
    AddEvent<&AutoMergeController::Activate>(EventName::AutoMergeActive);
    AddEvent<&AutoMergeController::OnMoneyMerged>(EventName::MoneyMerged);
}

void AutoMergeController::ShowHand(bool show) {
    if (_followerHand) _followerHand->SetActive(show);
}

void AutoMergeController::Activate(float seconds) {
    // A new activation replaces the time left and does not add to it. The first check starts after
    // a quarter interval, 0.25 seconds at the default of 1.
    _timerDuration = seconds;
    _timerInterval = 0.25f * _mergeIntervals;
}

void AutoMergeController::OnMoneyMerged() {
    _target = nullptr;
    ShowHand(false);
}

void AutoMergeController::OnUpdate() {
    if (StoryFlag::IsStoryOngoing() || _timerDuration <= 0.0f) return;
    const float dt = engine::Time::deltaTime();
    _timerDuration -= dt;
    _timerInterval -= dt;
    if (_timerInterval >= 0.0f) return;
    // Adding the interval keeps the overshoot: a timer at -0.02 goes to 0.98, so late frames do
    // not slow the average pace.
    _timerInterval += _mergeIntervals;
    StartRoutine(MergeCheck());
}

engine::Routine AutoMergeController::MergeCheck() {
    co_await engine::Wait(0.15f);
    // The first two mergeable cells, in index order, of each tier; the lowest tier with a pair.
    std::map<MoneyValue, std::vector<GridValueHolder*>> byTier;
    for (const auto& cell : _gridValueHolders)
        if (cell && cell->HasMergeableMoney()) byTier[cell->moneyValue()].push_back(cell.Get());
    for (auto& [tier, cells] : byTier) {
        if (cells.size() < 2) continue;
        GridValueHolder& first = *cells[0];
        GridValueHolder& second = *cells[1];
        // The target and the hand are set before the event, so a MoneyMerged raised in answer
        // finds them to clear. Placing the hand before showing it keeps it from appearing at its
        // old spot.
        _target = second.CurrentMoneyObject;
        if (_followerHand)
            _followerHand->transform().SetPosition(_target->transform().position() +
                                                   _followerHandOffset);
        ShowHand(true);
        InvokeEvent(EventName::MoneyMergeMechanic,
                    MoneyMergeParameters{&first.CurrentMoneyObject->gameObject(),
                                         &second.CurrentMoneyObject->gameObject(), &first, tier});
        co_return;
    }
}

void AutoMergeController::OnLateUpdate() {
    if (_target && _followerHand)
        _followerHand->transform().SetPosition(_target->transform().position() +
                                               _followerHandOffset);
}

}  // namespace game
