/*
 * Creates notes on grid cells, merges pairs of equal notes and pays out change, mostly in answer
 * to events registered in OnEnable and OnStart. SpawnNewMoney links note and cell, adds the note
 * to moneylist_ and hands it to AfterSpawn for the effects of its kind. MergeMoney checks a pair,
 * marks it busy and starts MergeRoutine, which removes both notes after the animation and raises
 * SpawnMoneyOnGrid, so the result comes back through SpawnNewMoney. SpawnMoneyOnCard also uses
 * that path, one note per recursion step.
 */
#include "game/economy/MoneySpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/save/PrefsStore.h"
#include "engine/tween/Tweens.h"
#include "game/economy/BegController.h"
#include "game/economy/GiveMoneyChangeParameters.h"
#include "game/economy/GridManager.h"
#include "game/economy/GridValueHolder.h"
#include "game/economy/MoneyMergeParameters.h"
#include "game/economy/MoneyObject.h"
#include "game/economy/MoneyThrowedToBoardParameters.h"
#include "game/economy/MoniesController.h"
#include "game/economy/SpawnMoneyOnGridParameters.h"
#include "game/framework/PerRun.h"
#include "game/framework/SaveKeys.h"
#include "game/framework/Singleton.h"
#include "game/shell/ClickTutorialParameters.h"
#include "game/shell/GameSound.h"
#include "game/shell/TextFloater.h"

#include <algorithm>
#include <array>

namespace game {
namespace {

// Kept per run and not per spawner, since the static GetPredefinedMoneyValue reads it without an
// instance.
struct MoneySpawnerRun {
    MoneyValue singleUsePredefinedMoneyValue = MoneyValue::Null;
};

MoneySpawnerRun& Run() {
    return PerRun<MoneySpawnerRun>();
}

constexpr glm::vec3 kLandingLift{0.0f, 0.25f, 0.0f};
// Seconds for a short move in a merge. MergeRoutine derives its longer move and its waits from it.
constexpr float kMergeStep = 0.11f;

// Level3 is 2, so the result is 3, which is Level4. The value must lie below Level12, which
// IsValidMerge ensures for merges.
int Next(MoneyValue value) {
    return static_cast<int>(value) + 1;
}

int Counted(std::string_view key) {
    return engine::PrefsStore::GetIntIn(key, 0, 0);
}

// At the largest int the count stays there instead of wrapping to a negative number.
void Count(std::string_view key) {
    engine::PrefsStore::SetInt(key, engine::AddSaturated(Counted(key), 1));
}

}  // namespace

MoneySpawner* MoneySpawner::Instance() {
    return InstanceOf<MoneySpawner>().Get();
}

int MoneySpawner::MergeCount() {
    return Counted(SaveKeys::IsMergeBefore);
}

int MoneySpawner::TotalSpawnedMoney() {
    return Counted(SaveKeys::MoneyCount);
}

std::string MoneySpawner::GridName() {
    return engine::PrefsStore::GetString(SaveKeys::GridNameForMergeSave, "Null");
}

void MoneySpawner::SetGridName(std::string_view name) {
    engine::PrefsStore::SetString(SaveKeys::GridNameForMergeSave, name);
}

MoneyValue MoneySpawner::GetPredefinedMoneyValue() {
    return std::exchange(Run().singleUsePredefinedMoneyValue, MoneyValue::Null);
}

// Beg levels 4, 5 and 6 are their own threshold and other levels give 6. AfterSpawn compares the
// result with the raw tier number, so 4 admits Level5 and up, and 6 admits Level7 and up.
int MoneySpawner::ThrowedRewardedMoneyTreshold() {
    const int begLevel = BegController::BegLevel();
    return begLevel >= 4 && begLevel <= 6 ? begLevel : 6;
}

void MoneySpawner::OnCreate() {
    // The newest spawner wins and an older one loses its whole object. Comparing with this keeps
    // the spawner from destroying itself.
    if (MoneySpawner* older = Instance(); older && older != this)
        engine::Destroy(older->gameObject());
    InstanceOf<MoneySpawner>() = this;
}

void MoneySpawner::OnEnable() {
    AddEvent<&MoneySpawner::SpawnNewMoney>(EventName::SpawnMoneyOnGrid);
    AddEvent<&MoneySpawner::MergeMoney>(EventName::MoneyMergeMechanic);
    AddEvent<&MoneySpawner::SetBegging>(EventName::Begging);
    AddEvent<&MoneySpawner::SetNotBegging>(EventName::NotBegging);
    counters_.clear();
    // Each handler is bound to the address of its counter, so the counters live in unique_ptrs:
    // when counters_ grows, only the pointers move. A counter also points into _triggers, so that
    // vector must not be resized while the counters are in use.
    for (PredefinedMoney& entry : _triggers) {
        auto counter = std::make_unique<TriggerCounter>();
        counter->owner = this;
        counter->entry = &entry;
        AddEvent(entry.TriggerEvent, Handler::Of<&TriggerCounter::OnRaise>(counter.get()));
        counters_.push_back(std::move(counter));
    }
}

void MoneySpawner::OnStart() {
    AddEvent<&MoneySpawner::SpawnMoneyOnCard>(EventName::GiveMoneyChange);
    StartRoutine(BegTutorialWhenShown());
}

// Waits for the grid to be shown and half a second more, then looks at the list. A note that
// arrived in the meantime suppresses the tutorial.
engine::Routine MoneySpawner::BegTutorialWhenShown() {
    co_await engine::WaitUntil([] { return GridManager::IsGridShown(); });
    co_await engine::Wait(0.5f);
    if (moneylist_.empty()) InvokeEvent(EventName::ShowBegTutorial, moneylist_);
}

bool MoneySpawner::RemoveFromList(const MoneyObject& money) {
    const auto found = std::find_if(moneylist_.begin(), moneylist_.end(),
                                    [&](const auto& m) { return m.Get() == &money; });
    if (found == moneylist_.end()) return false;
    moneylist_.erase(found);
    return true;
}

void MoneySpawner::SpawnNewMoney(const SpawnMoneyOnGridParameters& parameters) {
    if (!_gridManager || !_moneyObject) return;
    // A request for a specific grid names its cell by index, and other situations take the closest
    // empty one. When there is no cell, the method leaves before anything is created, counted or
    // announced.
    GridValueHolder* cell = parameters.situation == SpawnMoneySituation::onSpecificGrid
                                ? _gridManager->GetSpecificGrid(parameters.gridIndex)
                                : _gridManager->GetClosestEmptyGrid();
    if (!cell) return;
    // The note's tier, the spawn count and a rewarded note's bubble are saved together.
    engine::PrefsStore::Batch arrival;
    InvokeEvent(EventName::SpawnMoney);

    const glm::vec3 landing = cell->transform().position() + kLandingLift;
    const bool fromCard = parameters.situation == SpawnMoneySituation::OnCard;
    engine::GameObject& object = engine::Instantiate(
        _moneyObject, fromCard ? parameters.fromPosition : landing, glm::quat(1, 0, 0, 0), nullptr);
    // A note from a card starts at the given position and jumps to its cell, becoming the cell's
    // child only on landing. The link between note and cell is still made at once further down, so
    // the cell is already taken while the note is in the air.
    if (fromCard) {
        engine::Ref<engine::GameObject> parent(&cell->gameObject());
        engine::Ref<engine::GameObject> self(&object);
        engine::Tweens::Jump(object.transform(), landing, 1.0f, 1, 0.75f)
            .OnComplete([parent, self] {
                // Either object may be gone by the time the jump ends, 0.75 seconds later.
                if (parent && self) self->transform().SetParent(&parent->transform(), true);
            });
    } else {
        object.transform().SetParent(&cell->transform(), true);
    }
    // The name uses the count before it is raised: with 7 stored, the note becomes Money7 and the
    // count 8.
    object.SetName("Money" + std::to_string(TotalSpawnedMoney()));
    Count(SaveKeys::MoneyCount);

    auto* money = object.GetComponent<MoneyObject>();
    if (!money) {
        engine::Log::Error("The note template {} carries no MoneyObject", _moneyObject.path());
        engine::Destroy(object);
        return;
    }
    // Note and cell must point at each other: MergeRoutine and the drop code clear a cell only if
    // it still holds the note that names it.
    cell->SetCurrentMoney(money);
    money->SetMoneySpawner(this);
    money->SetMoneyMesh(parameters.value);
    money->SetGridObject(cell);
    money->SetMoneyLevel();
    moneylist_.emplace_back(money);
    if (!fromCard) _gridManager->GridMergeTutorial();
    AfterSpawn(*money, *cell, parameters.value, parameters.type, landing);
}

void MoneySpawner::AfterSpawn(MoneyObject& money, GridValueHolder&, MoneyValue value,
                              SpawnedMoneyType type, glm::vec3 landing) {
    switch (type) {
        case SpawnedMoneyType::PeopleThrowedMoneyToBoard:
        case SpawnedMoneyType::RichPeopleThrowedMoneyToBoard: {
            // Three things must agree: a trigger has run out, the scene flag is still set and the
            // tier matches. Clearing _isPredefined below limits this to one note.
            const bool predefinedHit =
                IsPredefinedMoneyTriggered && _isPredefined && value == _predefinedMoneyValue;
            const float roll = engine::Random::Value();
            // Tiers above Level8 need no luck. With a chance of 0.5 and a threshold of 6, a Level8
            // note (7) qualifies on a roll of 0.3 but not on 0.7, while Level9 qualifies on both.
            const bool lucky = value > MoneyValue::Level8 || roll < _rewardedMoneySpawnChance;
            GameSound::Play(value == MoneyValue::Letter ? SoundName::PaperCrumbling
                                                        : SoundName::MoneyDropOnGrid);
            const bool rewarded =
                predefinedHit ||
                (type == SpawnedMoneyType::PeopleThrowedMoneyToBoard &&
                 value != MoneyValue::Letter &&
                 static_cast<int>(value) >= ThrowedRewardedMoneyTreshold() && lucky);
            if (predefinedHit) _isPredefined = false;
            // A note that turns rewarded is not announced as thrown at this point. If
            // SetAsRewarded returns false, it counts as an ordinary thrown note.
            if (rewarded && money.SetAsRewarded()) return;
            InvokeEvent(EventName::MoneyThrowedToBoard,
                        MoneyThrowedToBoardParameters{money.CurrentMoney(), landing});
            return;
        }
        case SpawnedMoneyType::Merged: {
            InvokeEvent(EventName::MoneyMerged, value);
            // MergeRoutine passes at least Level2 here, so there is a tier below.
            const auto below = static_cast<MoneyValue>(static_cast<int>(value) - 1);
            // The player gains only what the new note is worth beyond the two it replaced. If the
            // lower tier were worth 5 and this one 15, the floater would show +5$.
            const int gain = MoniesController::CashOf(value) - 2 * MoniesController::CashOf(below);
            if (TextFloater* floater = TextFloater::Instance().Get())
                floater->Float("+" + std::to_string(gain) + "$", landing, 1.0f);
            GameSound::Play(SoundName::MoneySpawnedAfterMerge);
            return;
        }
        case SpawnedMoneyType::Unidentified:
        case SpawnedMoneyType::Exchange:
            return;
    }
}

// Null pointers are ruled out before the notes are read, and one object given twice is refused,
// since it can't be its own partner. The tier must be strictly below the ceiling because the
// result is one higher: with the ceiling at Level7, two Level6 notes merge and two Level7 notes do
// not.
bool MoneySpawner::IsValidMerge(const MoneyMergeParameters& merge) const {
    if (!merge.target || !merge.first || !merge.second || merge.first == merge.second) return false;
    const auto* first = merge.first->GetComponent<MoneyObject>();
    const auto* second = merge.second->GetComponent<MoneyObject>();
    if (!first || !second || first->IsMerging() || second->IsMerging()) return false;
    if (first->IsRewarded || second->IsRewarded) return false;
    return IsMoneyTier(merge.value) && merge.value < MoniesController::HIGHEST_MONEY_VALUE() &&
           first->GetcurrentMoneyValue() == merge.value &&
           second->GetcurrentMoneyValue() == merge.value && !merge.target->IsReserved();
}

void MoneySpawner::MergeMoney(const MoneyMergeParameters& merge) {
    // A note already merging, or a pair that no longer matches, is refused: nothing is merged
    // twice and nothing is lost.
    if (!IsValidMerge(merge)) {
        engine::Log::Warning("A merge of {} was refused: its notes are busy or no longer match",
                             engine::EnumToString(merge.value));
        return;
    }
    InvokeEvent(EventName::HideClickTutorial);
    // SetBegging looks for this text before it hides the click tutorial.
    engine::PrefsStore::SetString(SaveKeys::AfterMerge, "Ready");
    ShowCardTutorial();
    Count(SaveKeys::IsMergeBefore);
    // Set after ShowCardTutorial, whose idle test therefore measured the time since the previous
    // move and not zero seconds.
    GridManager::SetLastUserMove(engine::Time::time());
    GridManager::SetIsLastMovementOnCard(false);

    auto* first = merge.first->GetComponent<MoneyObject>();
    auto* second = merge.second->GetComponent<MoneyObject>();
    // These marks are set before the routine starts. While they stand, IsValidMerge refuses
    // another merge of these notes or into this cell. RaycastManager also reads IsMerging straight
    // after raising the event to learn whether the merge was accepted.
    merge.target->SetReserved(true);
    first->SetMerging(true);
    second->SetMerging(true);
    first->ShakeAnimTrigger();
    second->ShakeAnimTrigger();
    // Ends any tween still running on the notes, which would otherwise pull against the moves of
    // the merge.
    engine::Tweens::Kill(first->transform());
    engine::Tweens::Kill(second->transform());
    StartRoutine(MergeRoutine(first, second, merge.target, merge.value));
}

// The notes and the cell may disappear during the waits, so they are held as Refs and tested again
// after each one. The notes first part to the two sides of the target, then meet in the middle and
// are replaced by one note of the next tier.
engine::Routine MoneySpawner::MergeRoutine(engine::Ref<MoneyObject> first,
                                           engine::Ref<MoneyObject> second,
                                           engine::Ref<GridValueHolder> target, MoneyValue value) {
    const glm::vec3 mergePoint = target->transform().position() + glm::vec3(0, 1 / 3.25f, 0);
    const glm::vec3 right = mergePoint + glm::vec3(0.25f, 0, 0);
    const glm::vec3 left = mergePoint + glm::vec3(-0.25f, 0, 0);
    // The two sides are 0.5 apart, which gives 3 * 0.11 * 0.5 = 0.165 seconds, above the floor of
    // 0.11.
    const float secondMove = std::max(kMergeStep, 3 * kMergeStep * glm::distance(right, left));
    for (auto [note, side, seconds] :
         {std::tuple{first, right, kMergeStep}, std::tuple{second, left, secondMove}}) {
        if (!note) continue;
        engine::Transform& t = note->transform();
        t.SetParent(nullptr, true);
        engine::Tweens::Scale(t, 1.0f, kMergeStep);
        engine::Tweens::Move(t, side, seconds);
    }
    // About 0.415 seconds: the longer of the two moves and then a short rest side by side.
    co_await engine::Wait(secondMove + 0.25f);
    for (const auto& note : {first, second})
        if (note) engine::Tweens::Move(note->transform(), mergePoint, kMergeStep);
    // Slightly longer than the move itself, 0.1155 against 0.11 seconds, so the notes have met
    // before they are removed.
    co_await engine::Wait(1.05f * kMergeStep);

    // The pair leaves the board in the write that saves the merged note.
    engine::PrefsStore::Batch merged;
    // The reservation is lifted before the result is spawned into this cell.
    if (target) target->SetReserved(false);
    auto remove = [this](engine::Ref<MoneyObject>& note, bool emptyCell) {
        if (!note) return;
        GridValueHolder* cell = note->GetGridObject();
        // A cell that has since received another note is left alone. This matters for the second
        // removal, which runs after the merged note has been placed.
        if (cell && cell->CurrentMoneyObject.Get() == note.Get()) {
            if (emptyCell)
                cell->SetEmpty();
            else
                cell->SetCurrentMoney(nullptr);
        }
        RemoveFromList(*note);
        engine::Tweens::Kill(note->transform());
        engine::Destroy(note->gameObject());
    };
    // The first note goes before the spawn, and its cell is only detached from it, because in a
    // drag merge that cell is the target and is filled again at once. The second note goes
    // afterwards and its cell is set empty.
    remove(first, false);
    if (target)
        InvokeEvent(EventName::SpawnMoneyOnGrid,
                    SpawnMoneyOnGridParameters{
                        SpawnMoneySituation::onSpecificGrid, static_cast<MoneyValue>(Next(value)),
                        glm::vec3(0.0f), target->GetGridIndexValue(), SpawnedMoneyType::Merged});
    remove(second, true);
}

void MoneySpawner::SpawnMoneyOnCard(const GiveMoneyChangeParameters& change) {
    // The depth bounds the recursion, and so the number of notes one payment can give back.
    if (change.depth <= 0) return;
    StartRoutine(PlayChangeSound());
    // Highest tier first, from the tiers themselves: a look without cash is never change.
    for (int tier = kMoneyTierCount - 1; tier >= 0; --tier) {
        const auto value = static_cast<MoneyValue>(tier);
        const std::int64_t cash = MoniesController::CashOf(value);
        if (cash <= 0 || cash > change.amount) continue;
        SpawnNewMoney(
            {SpawnMoneySituation::OnCard, value, change.position, 0, SpawnedMoneyType::Exchange});
        // Each call drops one note and passes on 80 percent of the rest. If the tiers were worth
        // 10, 20 and 50, change of 100 would give a 50, leaving 50 and passing 40; then a 20,
        // leaving 20 and passing 16; then a 10. The last 6 is below the cheapest note and is
        // dropped.
        const std::int64_t rest = change.amount - cash;
        if (rest > 0 && rest >= MoniesController::CashOf(MoneyValue::Level1))
            SpawnMoneyOnCard({static_cast<std::int64_t>(static_cast<double>(rest) * 0.8),
                              change.position, change.depth - 1});
        return;
    }
}

engine::Routine MoneySpawner::PlayChangeSound() {
    co_await engine::Wait(0.5f);
    GameSound::Play(SoundName::ChangeAfterMoneySpend);
}

void MoneySpawner::TriggerCounter::OnRaise() {
    owner->OnTriggerCounted(*entry);
}

void MoneySpawner::OnTriggerCounted(PredefinedMoney& entry) {
    if (IsPredefinedMoneyTriggered) return;
    // Counts down in the entry itself and acts on the raise that reaches exactly zero: a count of
    // 3 acts on the third. Once one entry has done so, the flag above stops the others.
    if (--entry.TriggerCount != 0) return;
    Run().singleUsePredefinedMoneyValue = _predefinedMoneyValue;
    IsPredefinedMoneyTriggered = true;
}

void MoneySpawner::ShowParticleInfoSameLevelMoney(const MoneyObject* except, MoneyValue value,
                                                  bool show) {
    if (value == MoneyValue::Letter || moneylist_.size() < 2) return;
    for (const auto& money : moneylist_)
        if (money && money.Get() != except && money->GetcurrentMoneyValue() == value)
            money->ShowInfoParticleSetActive(show);
}

void MoneySpawner::ShowClickTutorialOnGridCamera(const engine::Transform& begin,
                                                 const engine::Transform& end, float duration,
                                                 float delay, float interval, int loopCount,
                                                 engine::LoopType loopType, engine::Ease ease) {
    GridManager::ShowClickTutorialBetween(begin, end, duration, delay, interval, loopCount,
                                          loopType, ease);
}

void MoneySpawner::SetBegging() {
    _begging = true;
    if (engine::PrefsStore::GetString(SaveKeys::AfterMerge, "Not") == "Ready")
        InvokeEvent(EventName::HideClickTutorial);
}

void MoneySpawner::SetNotBegging() {
    _begging = false;
    ShowCardTutorial();
}

void MoneySpawner::ShowCardTutorial() {
    // Once CardTutorial is 1, the hint returns only after 60 seconds without a move, and not while
    // the last move was onto a card. Until then neither condition applies.
    if (engine::PrefsStore::GetInt(SaveKeys::CardTutorial, 0) == 1 &&
        (engine::Time::time() - GridManager::LastUserMove() < 60.0f ||
         GridManager::IsLastMovementOnCard()))
        return;
    engine::GameObject* slot = nullptr;
    // The first position that has a child is used, so the hint points at an occupied place and an
    // empty one is passed over.
    for (const char* name : {"CardPos1", "CardPos2", "CardPos3"}) {
        engine::GameObject* candidate = engine::GameObject::Find(name);
        if (candidate && candidate->transform().childCount() > 0) {
            slot = candidate;
            break;
        }
    }
    if (!slot || moneylist_.empty() || !moneylist_.front()) return;
    ShowClickTutorialOnGridCamera(moneylist_.front()->transform(), slot->transform(), 1.0f, 0.5f,
                                  1.0f, -1, engine::LoopType::Restart, engine::Ease::InOutSine);
}

}  // namespace game
