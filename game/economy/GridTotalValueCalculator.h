#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/framework/ScriptBase.h"

#include <vector>

namespace engine {
class Text;
}

namespace game {

class GridValueHolder;

// Keeps the cash total of the board's countable notes and shows it.
class GridTotalValueCalculator final : public ScriptBase {
public:
    // Scene values
    engine::Ref<engine::Text> _totalValueText;

    // The board's cash total; 0 at the start of a run.
    static int TotalValue();

    void Initialize(const std::vector<engine::Ref<GridValueHolder>>& cells) {
        _gridValueHolders = cells;
    }
    // Sums the cells 0.15 s later (each call its own).
    void Recalculate();

protected:
    void OnEnable() override;
    void OnStart() override { Recalculate(); }

private:
    engine::Routine RecalculateLater();

    std::vector<engine::Ref<GridValueHolder>> _gridValueHolders;
};

}  // namespace game
