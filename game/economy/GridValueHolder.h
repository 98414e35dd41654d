#pragma once

#include "engine/core/Ref.h"
#include "game/economy/MoneyValue.h"
#include "game/framework/ScriptBase.h"

namespace engine {
class Transform;
}

namespace game {

class MoneyObject;

// One cell of the merge board. The tier of the note on it lives in the saved preferences, so the
// board survives a restart; every property reads the store on each use.
class GridValueHolder : public ScriptBase {
public:
    int gridIndexValue = 0;
    // The note lying on the cell (the scene owns it); null when none.
    engine::Ref<MoneyObject> CurrentMoneyObject;
    engine::Transform* CurrentMoneyTransform() const;

    // "MoneyLevelOnGrid{i}", 99 when empty. While a merge plays into this cell it reads Letter:
    // the reservation is held in memory only, so a restart meanwhile brings the notes back.
    MoneyValue moneyValue() const;
    void SetMoneyValue(MoneyValue value);
    // "IsRewardedGrid{i}": locked until the rewarded unlock is watched.
    bool IsRewarded() const;
    void SetIsRewarded(bool value) { SetIsRewarded(gridIndexValue, value); }
    // A locked cell is never empty.
    bool isEmpty() const;
    // A real note lies here: not a letter, not a reservation, not a rewarded note.
    bool HasCountableMoney() const;
    // A note that may merge: countable, below the merge ceiling, and not already merging or
    // carried by the finger.
    bool HasMergeableMoney() const;

    void SetCurrentMoney(MoneyObject* money);
    void SetEmpty();
    // Asks for the saved note to be created again. A saved value that is no tier, letter or empty
    // mark is dropped with a warning; so is a rewarded note that was never claimed.
    void CheckEmpty();
    int GetGridIndexValue() const { return gridIndexValue; }
    void SetGridIndexValue(int index, engine::Transform* parent = nullptr);

    // A merge into this cell is playing.
    void SetReserved(bool reserved) { reserved_ = reserved; }
    bool IsReserved() const { return reserved_; }
    // A rewarded note waits on this cell under its bubble ("MoneyBubbleOnGrid{i}").
    void SetHoldsBubble(bool holds);

    static void SetIsRewarded(int index, bool value);
    static bool IsRewardedSetBefore(int index);
    void OnUnlocked(float delay);

private:
    bool reserved_ = false;
};

}  // namespace game
