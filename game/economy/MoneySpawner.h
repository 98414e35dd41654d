#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/Resources.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "game/economy/MoneyValue.h"
#include "game/economy/SpawnedMoneyType.h"
#include "game/framework/ScriptBase.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Transform;
}

namespace game {

class GridManager;
class GridValueHolder;
class MoneyObject;
struct GiveMoneyChangeParameters;
struct MoneyMergeParameters;
struct SpawnMoneyOnGridParameters;

// The payload of ShowBegTutorial: the live notes on the board.
using MoneyList = std::vector<engine::Ref<MoneyObject>>;

// After TriggerCount raises of TriggerEvent the next passer-by throws the predefined note.
struct PredefinedMoney {
    EventName TriggerEvent = EventName::Undefined;
    int TriggerCount = 0;
};

// The only place notes are created on the board: thrown, restored, merged or paid back as change.
// It also plays the merge of two equal notes and counts merges and notes in the saved game.
class MoneySpawner : public ScriptBase {
public:
    // Scene values
    engine::Prefab _moneyObject;  // the note template, carrying a MoneyObject
    engine::Ref<GridManager> _gridManager;
    float _rewardedMoneySpawnChance = 0.5f;
    bool _isPredefined = false;
    MoneyValue _predefinedMoneyValue = MoneyValue::Level1;
    std::vector<PredefinedMoney> _triggers;

    // The newest spawner of the run; null when none.
    static MoneySpawner* Instance();
    // "isMergeBefore": merges made so far.
    static int MergeCount();
    // "moneyCount": notes created so far.
    static int TotalSpawnedMoney();
    // "GridNameForMergeSave", "Null" when unset.
    static std::string GridName();
    static void SetGridName(std::string_view name);
    // The predefined note's tier, once; Null afterwards.
    static MoneyValue GetPredefinedMoneyValue();
    // The tier from which thrown notes may come under a rewarded bubble.
    static int ThrowedRewardedMoneyTreshold();

    const MoneyList& moneylist() const { return moneylist_; }
    // Whether the note was in the live list.
    bool RemoveFromList(const MoneyObject& money);

    void SpawnNewMoney(const SpawnMoneyOnGridParameters& parameters);
    void MergeMoney(const MoneyMergeParameters& merge);
    void SpawnMoneyOnCard(const GiveMoneyChangeParameters& change);
    // Every live note of that tier but `except` shows or hides its same-tier highlight.
    void ShowParticleInfoSameLevelMoney(const MoneyObject* except, MoneyValue value, bool show);
    void ShowClickTutorialOnGridCamera(const engine::Transform& begin, const engine::Transform& end,
                                       float duration, float delay, float interval, int loopCount,
                                       engine::LoopType loopType, engine::Ease ease);
    void ShowCardTutorial();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;

private:
    // Counts one predefined-note trigger's raises.
    struct TriggerCounter : engine::Trackable {
        MoneySpawner* owner = nullptr;
        PredefinedMoney* entry = nullptr;
        void OnRaise();
    };

    void SetBegging();
    void SetNotBegging();
    void OnTriggerCounted(PredefinedMoney& entry);
    void AfterSpawn(MoneyObject& money, GridValueHolder& cell, MoneyValue value,
                    SpawnedMoneyType type, glm::vec3 landing);
    bool IsValidMerge(const MoneyMergeParameters& merge) const;
    engine::Routine BegTutorialWhenShown();
    engine::Routine MergeRoutine(engine::Ref<MoneyObject> first, engine::Ref<MoneyObject> second,
                                 engine::Ref<GridValueHolder> target, MoneyValue value);
    engine::Routine PlayChangeSound();

    MoneyList moneylist_;
    std::vector<std::unique_ptr<TriggerCounter>> counters_;
    bool _begging = false;
    bool IsPredefinedMoneyTriggered = false;
};

}  // namespace game
