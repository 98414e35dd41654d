#pragma once

#include "engine/core/Ref.h"
#include "game/economy/MoneyValue.h"
#include "game/framework/ScriptBase.h"

#include <vector>

namespace game {

// One tier's cash value.
struct MoneyProperties {
    MoneyValue moneyValue = MoneyValue::Level1;
    int MoneyCashValue = 0;
};

// The cash value of every note tier and the merge ceiling.
class MoniesController : public ScriptBase {
public:
    // Scene values
    std::vector<MoneyProperties> _monies;  // entry i is tier i

    // The newest controller of the run; null when none.
    static MoniesController* Instance();
    // The cash of a tier; 0 beyond the table (so Null and Letter are worth nothing).
    int GetMoneyCashValue(int index) const;
    int GetMoneyCashValue(MoneyValue value) const {
        return GetMoneyCashValue(static_cast<int>(value));
    }
    // Through the run's controller; 0 when there is none.
    static int CashOf(MoneyValue value);
    // The highest tier a merge may produce: min(merge-ceiling stat, Level12).
    static MoneyValue HIGHEST_MONEY_VALUE();

protected:
    void OnCreate() override;
};

}  // namespace game
