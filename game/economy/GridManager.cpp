/*
 * Builds the merge board and steers what happens on it. OnStart creates the cells at scale 0 and
 * hands the same list to the auto-merge, the total and the rewarded lock; ShowGrid requests later
 * grow or shrink them. GridManager keeps the cell list, while the shown flag and the last move are
 * held per run and reached through static methods. RewardedGridsHandler works on the list it is
 * given and on a saved count of watched advertisements, checked after the build and again after a
 * configuration fetch.
 */
#include "game/economy/GridManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/rendering/Camera.h"
#include "engine/save/PrefsStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/economy/AutoMergeController.h"
#include "game/economy/GridTotalValueCalculator.h"
#include "game/economy/GridValueHolder.h"
#include "game/economy/MoneyObject.h"
#include "game/economy/MoneySpawner.h"
#include "game/economy/ShowGridParameters.h"
#include "game/framework/PerRun.h"
#include "game/framework/SaveKeys.h"
#include "game/framework/TweenExtensions.h"
#include "game/services/QVRemoteConfig.h"
#include "game/services/RewardedItem.h"
#include "game/shell/ClickTutorialParameters.h"

#include <algorithm>

namespace game {
namespace {

struct GridManagerRun {
    bool isGridShown = false;
    float lastUserMove = 0.0f;
    bool isLastMovementOnCard = false;
};

GridManagerRun& Run() {
    return PerRun<GridManagerRun>();
}

constexpr float kShowSeconds = 0.25f;
constexpr std::string_view kWatchedKey = SaveKeys::NumOfAdsWatchedForGrids;

bool IsLockedIndex(int index) {
    return std::ranges::find(RewardedGridsHandler::kIndexesOfRewardedGrids, index) !=
           std::end(RewardedGridsHandler::kIndexesOfRewardedGrids);
}

}  // namespace

bool GridManager::IsGridShown() {
    return Run().isGridShown;
}
float GridManager::LastUserMove() {
    return Run().lastUserMove;
}
void GridManager::SetLastUserMove(float time) {
    Run().lastUserMove = time;
}
bool GridManager::IsLastMovementOnCard() {
    return Run().isLastMovementOnCard;
}
void GridManager::SetIsLastMovementOnCard(bool onCard) {
    Run().isLastMovementOnCard = onCard;
}

void GridManager::OnCreate() {
    Run().isGridShown = false;
    // A value near 0 means no move yet; idle time then counts from the board's creation. A later
    // board in the same run keeps the earlier move.
    if (Run().lastUserMove < 0.001f) Run().lastUserMove = engine::Time::time();
}

void GridManager::OnEnable() {
    AddEvent<&GridManager::ShowGrid>(EventName::ShowGrid);
    AddEvent<&GridManager::OnRewardedSuccess>(EventName::AdSuccess_REWARDED);
    AddEvent<&GridManager::OnConfigFetched>(EventName::ConfigFetched);
}

void GridManager::OnStart() {
    BuildBoard();
}

void GridManager::BuildBoard() {
    if (_gridBG) _gridBG->transform().SetLocalScale(glm::vec3(0.0f));
    for (int r = 0; r < _rowRange; ++r) {
        for (int c = 0; c < _collumRange; ++c) {
            // Cells are numbered along each row: with 4 columns, row 1 and column 3 give 4 + 3 =
            // 7. The locked cells and the preferred cells of GetClosestEmptyGrid are named by this
            // number.
            const int index = r * _collumRange + c;
            const auto row = static_cast<float>(r);
            const glm::vec3 at{_xStart + static_cast<float>(c) * _xSpace, _yStart + row * ySpace,
                               _zStart + row * zSpace};
            engine::GameObject& object =
                engine::Instantiate(_gridObject, at, glm::quat(1, 0, 0, 0), nullptr);
            auto* cell = object.GetComponent<GridValueHolder>();
            if (!cell) {
                engine::Log::Error("The cell template {} carries no GridValueHolder",
                                   _gridObject.path());
                engine::Destroy(object);
                continue;
            }
            cell->SetGridIndexValue(index);
            object.transform().SetLocalScale(glm::vec3(0.0f));
            object.SetName("Hole" + std::to_string(index));
            gridList_.emplace_back(cell);
            object.transform().SetParent(_holes ? &_holes->transform() : &transform(), true);
            cell->CheckEmpty();
        }
    }
    if (auto* autoMerge = GetComponent<AutoMergeController>()) autoMerge->Initialize(gridList_);
    if (auto* total = gameObject().GetComponentInChildren<GridTotalValueCalculator>(true))
        total->Initialize(gridList_);
    _rewardedGridsHandler.CheckRemoteConfig(gridList_, _rowRange, _collumRange);
}

GridValueHolder* GridManager::GetClosestEmptyGrid() const {
    std::vector<GridValueHolder*> empty;
    for (const auto& cell : gridList_)
        if (cell && cell->isEmpty()) empty.push_back(cell.Get());
    if (empty.empty()) return nullptr;
    // Only the first two notes have a preferred cell. With 1 note spawned and cell 5 taken, the
    // pick falls through to the random one.
    const int spawned = MoneySpawner::TotalSpawnedMoney();
    const int preferred = spawned == 0 ? 7 : spawned == 1 ? 5 : -1;
    if (preferred >= 0)
        for (GridValueHolder* cell : empty)
            if (cell->GetGridIndexValue() == preferred) return cell;
    return empty[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(empty.size())))];
}

GridValueHolder* GridManager::GetClosestEmptyGridAndLock(MoneyValue lockWith) const {
    GridValueHolder* cell = GetClosestEmptyGrid();
    if (!cell || !cell->isEmpty()) return nullptr;
    // Marked before the note arrives, so that a second pick in the meantime does not choose the
    // same cell.
    cell->SetMoneyValue(lockWith);
    return cell;
}

int GridManager::GetAvailabelGridCount() const {
    return static_cast<int>(
        std::ranges::count_if(gridList_, [](const auto& cell) { return cell && cell->isEmpty(); }));
}

bool GridManager::IsRewardedGridsUnlocked() {
    return RewardedGridsHandler::WatchedCount() >= RewardedGridsHandler::kRequiredAds;
}

GridValueHolder* GridManager::GetSpecificGrid(int index) const {
    if (index < 0 || index >= static_cast<int>(gridList_.size())) return nullptr;
    return gridList_[static_cast<std::size_t>(index)].Get();
}

void GridManager::ClearAllGrid() {
    for (const auto& cell : gridList_)
        if (cell) cell->SetEmpty();
}

void GridManager::DisableOrEnableGrids(bool enable) {
    // Scales the parent alone, so each cell keeps its own scale and IsGridShown does not change.
    if (_holes) engine::Tweens::Scale(_holes->transform(), enable ? 1.0f : 0.0f, 0.15f);
}

RewardedItem* GridManager::rewardedItem() const {
    return GetComponent<RewardedItem>();
}

void GridManager::ShowGrid(const ShowGridParameters& request) {
    Run().isGridShown = request.show;
    StartRoutine(CarryOutShow(request.show, request.delay));
}

// ShowGrid sets the flag at once, so a waiting routine can tell whether it is outdated. A show
// with a delay of 0.5 followed by an immediate hide leaves the board hidden: the show wakes, finds
// the flag false and stops.
engine::Routine GridManager::CarryOutShow(bool show, float delay) {
    if (delay > 0.0f) co_await engine::Wait(delay);
    if (IsGridShown() != show) co_return;  // a newer request won
    const engine::Ease ease = show ? engine::Ease::OutBack : engine::Ease::InBack;
    if (_gridBG) {
        engine::Tweens::Kill(_gridBG->transform());
        engine::Tweens::Scale(_gridBG->transform(), show ? 1.0f : 0.0f, kShowSeconds).SetEase(ease);
    }
    for (const auto& cell : gridList_) {
        if (!cell) continue;
        engine::Transform& t = cell->transform();
        // An earlier scaling still under way would pull against the new one.
        engine::Tweens::Kill(t);
        engine::Tweens::Scale(t, show ? _gridObjectScale : glm::vec3(0.0f), kShowSeconds)
            .SetEase(ease);
        // A single child is taken to be the cell's note and gets a fixed size and height, whatever
        // an interrupted movement left behind.
        if (show && t.childCount() == 1) {
            engine::Transform* note = t.GetChild(0);
            note->SetLocalScale(glm::vec3(2.0f));
            note->SetLocalPosition({0.0f, 0.5f, 0.0f});
        }
    }
}

void GridManager::OnConfigFetched() {
    _rewardedGridsHandler.CheckRemoteConfig(gridList_, _rowRange, _collumRange);
}

void GridManager::OnRewardedSuccess(const std::string& placement) {
    if (placement != AD_REWARDED_GRID_STRING) return;
    // The routine takes the list by value, so its copy lasts across the waits.
    StartRoutine(_rewardedGridsHandler.Unlock(gridList_));
}

void GridManager::GridMergeTutorial() {
    if (!IsGridShown() || !_moneySpawner) return;
    const MoneyList& notes = _moneySpawner->moneylist();
    // The hint has two occasions: more than 60 seconds without a move after a card payment, or the
    // first few merges while at least two notes are listed.
    const bool idleAfterCard =
        engine::Time::time() - LastUserMove() > 60.0f && IsLastMovementOnCard();
    const bool learning = MoneySpawner::MergeCount() <= 4 &&
                          MoneySpawner::TotalSpawnedMoney() >= 1 &&
                          MoneySpawner::GridName() == "Null" && notes.size() >= 2;
    if (!idleAfterCard && !learning) return;
    // Finds the first pair of equal value: with Level1, Level3, Level1 the hint runs from the
    // first note to the third. Level12 notes are passed over.
    for (std::size_t i = 0; i < notes.size(); ++i) {
        if (!notes[i] || notes[i]->GetcurrentMoneyValue() == MoneyValue::Level12) continue;
        for (std::size_t j = i + 1; j < notes.size(); ++j) {
            if (!notes[j] || notes[j]->GetcurrentMoneyValue() != notes[i]->GetcurrentMoneyValue())
                continue;
            ShowClickTutorialOnGridCamera(notes[i]->transform(), notes[j]->transform(), 1.0f, 0.0f,
                                          1.0f, -1, engine::LoopType::Restart,
                                          engine::Ease::InOutSine);
            return;
        }
    }
}

void GridManager::ShowClickTutorialBetween(const engine::Transform& begin,
                                           const engine::Transform& end, float duration,
                                           float delay, float interval, int loopCount,
                                           engine::LoopType loopType, engine::Ease ease) {
    // Screen points are taken once, at the call, so the hint does not follow objects that move
    // later. Without a main camera no hint is raised.
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    InvokeEvent(EventName::ShowClickTutorial,
                ClickTutorialParameters{true, camera->WorldToScreenPoint(begin.position()),
                                        camera->WorldToScreenPoint(end.position()), duration, delay,
                                        interval, ease, loopCount, loopType});
}

int RewardedGridsHandler::WatchedCount() {
    return engine::PrefsStore::GetInt(kWatchedKey, 0);
}

void RewardedGridsHandler::UpdateCounter() {
    if (_counterText)
        _counterText->text = std::to_string(WatchedCount()) + "/" + std::to_string(kRequiredAds);
}

void RewardedGridsHandler::UnlockAll(const std::vector<engine::Ref<GridValueHolder>>& cells) {
    for (const auto& cell : cells)
        if (cell && cell->IsRewarded()) cell->SetIsRewarded(false);
}

void RewardedGridsHandler::HideLockArea() {
    if (_lockArea) _lockArea->SetActive(false);
}

void RewardedGridsHandler::CheckRemoteConfig(const std::vector<engine::Ref<GridValueHolder>>& cells,
                                             int rows, int columns) {
    if (!QVRemoteConfig::EnableGridAds()) {
        UnlockAll(cells);
        HideLockArea();
        return;
    }
    // A note in one of these cells without the lock mark shows that the cell was already in use.
    // The count is then raised to 3, so the note does not end up in a locked cell: with a count of
    // 1 and a note in open cell 7, all three cells stay open.
    for (int index : kIndexesOfRewardedGrids) {
        if (index >= static_cast<int>(cells.size()) || !cells[static_cast<std::size_t>(index)])
            continue;
        const GridValueHolder& cell = *cells[static_cast<std::size_t>(index)];
        if (!cell.isEmpty() && !cell.IsRewarded() && WatchedCount() < kRequiredAds)
            engine::PrefsStore::SetInt(kWatchedKey, kRequiredAds);
    }
    if (WatchedCount() >= kRequiredAds) {
        UnlockAll(cells);
        HideLockArea();
        return;
    }
    if (_key) _key->SetActive(false);
    if (_lockArea) _lockArea->SetActive(true);
    UpdateCounter();
    // With 4 columns the indexes 3, 7 and 11 are the last cells of rows 0, 1 and 2.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (IsLockedIndex(r * columns + c))
                GridValueHolder::SetIsRewarded(r * columns + c, true);
}

engine::Routine RewardedGridsHandler::Unlock(std::vector<engine::Ref<GridValueHolder>> cells) {
    // Stored before the animation, which therefore decides nothing. From 1 the count goes to 2 and
    // the routine ends after the counter's punch; from 2 it reaches 3 and the cells open before
    // the first wait.
    engine::PrefsStore::SetInt(kWatchedKey, WatchedCount() + 1);
    UpdateCounter();
    if (_counterText) TweenExtensions::SafePunchScale(_counterText->transform(), 1.0f, 1.2f, 0.25f);
    if (WatchedCount() < kRequiredAds) co_return;
    UnlockAll(cells);
    co_await engine::Wait(0.25f);
    if (!_lockArea) co_return;
    engine::Transform& area = _lockArea->transform();
    const glm::vec3 rotation = area.localEulerAngles();
    if (_key) _key->SetActive(true);
    // One cover after another: each has its half second to swing open before the next starts.
    for (const auto& cover : _lockCover) {
        if (cover)
            engine::Tweens::LocalRotate(cover->transform(), {0, 0, -105}, 0.5f)
                .SetEase(engine::Ease::OutBack, 1.5f);
        co_await engine::Wait(0.5f);
    }
    // The key grows, rises and turns. Each wait is at least as long as its movement, and the last
    // leaves a quarter second of rest.
    if (_key) {
        engine::Transform& key = _key->transform();
        engine::Tweens::Scale(key, 1.0f, 0.25f);
        co_await engine::Wait(0.25f);
        engine::Tweens::LocalMoveY(key, 0.25f, 0.5f).SetEase(engine::Ease::InOutSine);
        co_await engine::Wait(0.5f);
        engine::Tweens::LocalRotate(key, {0, -90, 0}, 0.25f);
        co_await engine::Wait(0.5f);
    }
    // The area can disappear during the waits, so it is checked again before use.
    if (!_lockArea) co_return;
    engine::Tweens::LocalRotate(area, rotation + glm::vec3(0, 0, 90), 0.5f)
        .SetEase(engine::Ease::OutBack);
    co_await engine::Wait(0.75f);
    if (!_lockArea) co_return;
    // Sinking takes 0.5 seconds; the narrowing starts at 0.25 and lasts 0.25, so both are due to
    // finish as the wait ends and the area is hidden.
    engine::Tweens::MoveY(area, area.position().y - 1.0f, 0.5f).SetEase(engine::Ease::OutSine);
    engine::Tweens::Scale(area, glm::vec3(0, 1, 1), 0.25f).SetDelay(0.25f);
    co_await engine::Wait(0.5f);
    HideLockArea();
}

}  // namespace game
