/*
 * Turns a tier into cash by using its number as an index into _monies, and sets how far merging
 * may go.
 */
#include "game/economy/MoniesController.h"

#include "game/economy/Stats.h"
#include "game/framework/Singleton.h"

#include <algorithm>

namespace game {

MoniesController* MoniesController::Instance() {
    return InstanceOf<MoniesController>().Get();
}

void MoniesController::OnCreate() {
    InstanceOf<MoniesController>() = this;
}

int MoniesController::GetMoneyCashValue(int index) const {
    if (index < 0 || index >= static_cast<int>(_monies.size())) return 0;
    return _monies[static_cast<std::size_t>(index)].MoneyCashValue;
}

int MoniesController::CashOf(MoneyValue value) {
    const MoniesController* controller = Instance();
    return controller ? controller->GetMoneyCashValue(value) : 0;
}

MoneyValue MoniesController::HIGHEST_MONEY_VALUE() {
    // A stat of 6 makes Level7 the ceiling, while a stat of 20 is cut to 11, which is Level12.
    return static_cast<MoneyValue>(std::min(Stats::MaxMergeValue(), kMoneyTierCount - 1));
}

}  // namespace game
