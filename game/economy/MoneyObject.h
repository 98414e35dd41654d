#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "game/economy/Money.h"
#include "game/framework/ScriptBase.h"

#include <glm/vec3.hpp>

#include <map>
#include <vector>

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class GridValueHolder;
class MoneyRewardedBubble;
class MoneySpawner;
class RewardedItem;

enum class MoneyMoveSituations { onCrossHair = 0, onGrid = 1, onBack = 2 };

// One banknote on the board: its tier and look, its moves while dragged, its shake before a
// merge, and the rewarded bubble of a note the player keeps only by watching an advertisement.
class MoneyObject : public ScriptBase {
public:
    // Scene values
    std::vector<Money> Moneys;  // one look per tier, and one for Letter
    engine::Ref<engine::GameObject> _letter;
    engine::Ref<engine::Animator> anim;

    static constexpr float kRestingScale = 2.0f;
    static constexpr float kDraggedScale = 2.6f;

    bool IsRewarded = false;

    void SetMoneyMesh(MoneyValue value);
    // Saves the tier shown as its cell's tier.
    void SetMoneyLevel();
    void MoveMoney(MoneyMoveSituations situation, engine::Transform* target = nullptr);
    void MoneyScaleUp();
    void MoneyScaleDown();
    void ShakeAnimTrigger();
    // False (the note stays plain) when the bubble resource is missing.
    bool SetAsRewarded();
    void OnRewardClaimed();
    void DestroyMoney();
    void RemoveMoneyList();
    void ShowInfoParticleSetActive(bool active);
    void CheckMaxMergeCanvas();
    void UpgradeMoneyValueOnce();
    void ChangeMoneyValue(MoneyValue value) { currentMoney.moneyValue = value; }
    void SetGridEmpty();
    void CheckBegTutorial();

    MoneyValue GetcurrentMoneyValue() const { return currentMoneyValue; }
    int currentCashValue() const { return currentMoneyCashValue; }
    const Money& CurrentMoney() const { return currentMoney; }
    void SetGridObject(GridValueHolder* cell);
    GridValueHolder* GetGridObject() const { return gridobject.Get(); }
    void SetMoneySpawner(MoneySpawner* spawner);
    // The rewarded item of the active bubble; null when none.
    RewardedItem* rewardedItem() const;

    // Taking part in a merge: it cannot be dragged, merged again or paid until the merge ends.
    bool IsMerging() const { return merging_; }
    void SetMerging(bool merging) { merging_ = merging; }
    // Carried by the finger.
    bool IsDragged() const { return dragged_; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;

private:
    void HideInfoParticle() { ShowInfoParticleSetActive(false); }
    void OnLetterStartedToMoveTowardsCamera(const Payload& payload);
    engine::Routine DestroyAfter(float seconds);
    void KillTweens();

    std::map<MoneyValue, Money> Monies;
    Money currentMoney;
    engine::Ref<engine::GameObject> currentMoneyMesh;
    int currentMoneyCashValue = 0;
    MoneyValue currentMoneyValue = MoneyValue::Null;
    engine::Ref<GridValueHolder> gridobject;
    engine::Ref<MoneySpawner> moneySpawner;
    engine::Ref<engine::GameObject> _currenShowParticle;
    engine::Ref<MoneyRewardedBubble> _activeRewardedBubble;
    engine::TweenHandle scaleTween;
    glm::vec3 previusPosition{0.0f};
    bool merging_ = false;
    bool dragged_ = false;
};

}  // namespace game
