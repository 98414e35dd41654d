/*
 * Adds up the cash of the board's countable notes after a money event, stores the sum for the run
 * and shows it in a label. Every event starts its own delayed routine, so a burst of events gives
 * several sums, each written over the one before.
 */
#include "game/economy/GridTotalValueCalculator.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/economy/GridValueHolder.h"
#include "game/economy/MoniesController.h"
#include "game/framework/PerRun.h"
#include "game/shell/QVLocalization.h"

#include <string>

namespace game {
namespace {

struct TotalRun {
    int totalValue = 0;
};

}  // namespace

int GridTotalValueCalculator::TotalValue() {
    return PerRun<TotalRun>().totalValue;
}

void GridTotalValueCalculator::OnEnable() {
    for (EventName name : {EventName::MoneyMerged, EventName::GiveMoneyChange,
                           EventName::MoneySpentOnCard, EventName::MoneyThrowedToBoard})
        AddEvent<&GridTotalValueCalculator::Recalculate>(name);
}

void GridTotalValueCalculator::Recalculate() {
    StartRoutine(RecalculateLater());
}

engine::Routine GridTotalValueCalculator::RecalculateLater() {
    co_await engine::Wait(0.15f);
    int sum = 0;
    for (const auto& cell : _gridValueHolders)
        if (cell && cell->HasCountableMoney()) sum += MoniesController::CashOf(cell->moneyValue());
    PerRun<TotalRun>().totalValue = sum;
    // The total is already stored here, so TotalValue() is right even without a label.
    if (!_totalValueText) co_return;
    std::string text = QVLocalization::GetLocalizedString("gridTotal", "TOTAL:${0}");
    // The "$" stays because just the three characters "{0}" are replaced: a sum of 150 gives
    // "TOTAL:$150".
    if (const auto at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, std::to_string(sum));
    _totalValueText->text = std::move(text);
    engine::Transform& t = _totalValueText->transform();
    // An overlapping routine's pop may still be running; stopping it and resetting to 1 keeps the
    // scale from building up.
    engine::Tweens::Kill(t);
    t.SetLocalScale(glm::vec3(1.0f));
    engine::Tweens::Scale(t, 1.1f, 0.25f)
        .SetEase(engine::Ease::OutBack)
        .SetLoops(2, engine::LoopType::Yoyo);
}

}  // namespace game
