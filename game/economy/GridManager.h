#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/Resources.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "game/economy/MoneyValue.h"
#include "game/framework/ScriptBase.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace game {

class GridValueHolder;
class MoneySpawner;
class RewardedItem;
struct ShowGridParameters;
class GridManager;

// The three cells kept locked behind rewarded advertisements while remote configuration asks.
class RewardedGridsHandler {
public:
    // Scene values
    engine::Ref<engine::GameObject> _key;
    engine::Ref<engine::GameObject> _lockArea;
    std::vector<engine::Ref<engine::GameObject>> _lockCover;
    engine::Ref<engine::Text> _counterText;

    static constexpr int kIndexesOfRewardedGrids[] = {11, 7, 3};
    static constexpr int kRequiredAds = 3;

    // "NumOfAdsWatchedForGrids".
    static int WatchedCount();
    void CheckRemoteConfig(const std::vector<engine::Ref<GridValueHolder>>& cells, int rows,
                           int columns);
    engine::Routine Unlock(std::vector<engine::Ref<GridValueHolder>> cells);

private:
    void UpdateCounter();
    static void UnlockAll(const std::vector<engine::Ref<GridValueHolder>>& cells);
    void HideLockArea();
};

// The merge board: builds its cells, shows and hides them, picks the cell for a new note, keeps
// cells locked behind rewarded advertisements and shows the merge hint.
class GridManager final : public ScriptBase {
public:
    // Scene values
    engine::Prefab _gridObject;  // the cell template, carrying a GridValueHolder
    float _xStart = 0.0f;
    float _yStart = 0.0f;
    float _zStart = 0.0f;
    float _xSpace = 1.0f;
    float ySpace = 0.0f;
    float zSpace = 1.0f;
    int _collumRange = 4;
    int _rowRange = 4;
    engine::Ref<engine::GameObject> _holes;  // parent of every cell
    glm::vec3 _gridObjectScale{1.0f};
    engine::Ref<engine::GameObject> _gridBG;
    engine::Ref<MoneySpawner> _moneySpawner;
    RewardedGridsHandler _rewardedGridsHandler;

    static constexpr const char* AD_REWARDED_GRID_STRING = "ExtraSlots";

    // The board is shown (the last show request's flag).
    static bool IsGridShown();
    // Game time of the player's last merge or card payment.
    static float LastUserMove();
    static void SetLastUserMove(float time);
    static bool IsLastMovementOnCard();
    static void SetIsLastMovementOnCard(bool onCard);

    // The cell for a new note: cell 7 for the first note ever, cell 5 for the second, each while
    // empty; otherwise a random empty cell. Null when the board is full.
    GridValueHolder* GetClosestEmptyGrid() const;
    // The same pick, marked at once with lockWith so the cell counts as taken.
    GridValueHolder* GetClosestEmptyGridAndLock(MoneyValue lockWith) const;
    int GetAvailabelGridCount() const;
    bool IsAllGridsFull() const { return GetAvailabelGridCount() == 0; }
    static bool IsRewardedGridsUnlocked();
    GridValueHolder* GetSpecificGrid(int index) const;
    GridValueHolder* GetObjectWithIndex(int index) const { return GetSpecificGrid(index); }
    const std::vector<engine::Ref<GridValueHolder>>& gridList() const { return gridList_; }
    void ClearAllGrid();
    void DisableOrEnableGrids(bool enable);
    // The offer that unlocks the locked cells (on this object).
    RewardedItem* rewardedItem() const;

    void GridMergeTutorial();
    void ShowClickTutorialOnGridCamera(const engine::Transform& begin, const engine::Transform& end,
                                       float duration, float delay, float interval, int loopCount,
                                       engine::LoopType loopType, engine::Ease ease) {
        ShowClickTutorialBetween(begin, end, duration, delay, interval, loopCount, loopType, ease);
    }
    // Raises ShowClickTutorial between the two objects' screen points on the main camera.
    static void ShowClickTutorialBetween(const engine::Transform& begin,
                                         const engine::Transform& end, float duration, float delay,
                                         float interval, int loopCount, engine::LoopType loopType,
                                         engine::Ease ease);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;

private:
    void ShowGrid(const ShowGridParameters& request);
    void OnRewardedSuccess(const std::string& placement);
    void OnConfigFetched();
    engine::Routine CarryOutShow(bool show, float delay);
    void BuildBoard();

    std::vector<engine::Ref<GridValueHolder>> gridList_;
};

}  // namespace game
