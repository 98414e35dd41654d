#include "game/economy/MoniesController.h"

#include "game/economy/Stats.h"
#include "game/framework/PerRun.h"

#include <algorithm>

namespace game {
namespace {

struct MoniesRun {
    engine::Ref<MoniesController> instance;
};

}  // namespace

MoniesController* MoniesController::Instance() {
    return PerRun<MoniesRun>().instance.Get();
}

void MoniesController::OnCreate() {
    PerRun<MoniesRun>().instance = this;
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
    return static_cast<MoneyValue>(std::min(Stats::MaxMergeValue(), kMoneyTierCount - 1));
}

}  // namespace game
