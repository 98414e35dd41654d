#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/framework/ScriptBase.h"

#include <glm/vec3.hpp>

#include <vector>

namespace game {

class GridValueHolder;
class MoneyObject;

// The rewarded auto-merge: for a while it merges the lowest mergeable pair of notes once a second,
// with a hand that follows the moving note.
class AutoMergeController : public ScriptBase {
public:
    // Scene values
    float _mergeIntervals = 1.0f;
    engine::Ref<engine::GameObject> _followerHand;
    glm::vec3 _followerHandOffset{0.1341f, 0.117f, -0.261f};

    // Called by the board once its cells exist; switches itself off without remote EnableAutoMerge.
    void Initialize(const std::vector<engine::Ref<GridValueHolder>>& cells);
    float TimeLeft() const { return _timerDuration; }

protected:
    void OnEnable() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    void Activate(float seconds);
    void OnMoneyMerged();
    engine::Routine MergeCheck();
    void ShowHand(bool show);

    engine::Ref<MoneyObject> _target;
    float _timerDuration = 0.0f;
    float _timerInterval = 0.0f;
    std::vector<engine::Ref<GridValueHolder>> _gridValueHolders;
};

}  // namespace game
