/*
 * Runs a banknote through its life on the board: choosing its look, being dragged, offering itself
 * as a reward and being destroyed. OnCreate indexes the looks by tier, and SetMoneyMesh picks from
 * them and sets the tier and cash value that the other methods read. The cell and the spawner are
 * linked from outside through their setters; steps that need a missing link are skipped.
 * SetMoneyLevel is a separate step, so changing the look does not by itself update the cell.
 * DestroyMoney undoes the links before the object goes.
 */
#include "game/economy/MoneyObject.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/save/PrefsStore.h"
#include "engine/scene/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/economy/GridManager.h"
#include "game/economy/GridValueHolder.h"
#include "game/economy/LetterHandler.h"
#include "game/economy/MoneyRewardedBubble.h"
#include "game/economy/MoneySpawner.h"
#include "game/economy/MoneyThrowedToBoardParameters.h"
#include "game/economy/MoniesController.h"
#include "game/services/Analytics.h"
#include "game/services/RewardedItem.h"
#include "game/story/StoryBase.h"

#include <string>

namespace game {
namespace {

constexpr const char* kBubblePlacement = "MoneyBubble";
// Notes come to rest this far above the cell's position.
constexpr glm::vec3 kGridLift{0.0f, 0.25f, 0.0f};
constexpr float kMoveSeconds = 0.3f;
constexpr float kScaleSeconds = 0.2f;
constexpr float kLetterPieceDelay = 0.1f;

engine::Transform* ChildOf(engine::GameObject* object, int index) {
    // Index 1 needs at least two children; otherwise the result is null.
    if (!object || object->transform().childCount() <= index) return nullptr;
    return object->transform().GetChild(index);
}

}  // namespace

void MoneyObject::OnCreate() {
    // A second look for the same tier is reported and ignored, so the first one listed stays in
    // use.
    for (const Money& money : Moneys)
        if (!Monies.emplace(money.moneyValue, money).second)
            engine::Log::Error("{} lists the look of {} twice", gameObject().name(),
                               engine::EnumToString(money.moneyValue));
}

void MoneyObject::OnEnable() {
    AddEvent<&MoneyObject::HideInfoParticle>(EventName::MoneySpentOnCard);
    AddEvent<&MoneyObject::CheckMaxMergeCanvas>(EventName::StatPointSpent);
    AddEvent<&MoneyObject::OnLetterStartedToMoveTowardsCamera>(
        EventName::LetterStartedToMoveTowardsCamera);
}

// The letter flies off this piece: the piece goes a moment later, unless the letter took it along.
void MoneyObject::OnLetterStartedToMoveTowardsCamera(const Payload& payload) {
    const LetterHandler* letter = payload.As<LetterHandler::MoveTowardsCamera>().first;
    // Every enabled note receives this event; only the one whose own letter object took off
    // reacts.
    if (letter && _letter && &letter->gameObject() == _letter.Get())
        StartRoutine(DestroyAfter(kLetterPieceDelay));
}

engine::Routine MoneyObject::DestroyAfter(float seconds) {
    co_await engine::Wait{seconds};
    DestroyMoney();
}

void MoneyObject::OnStart() {
    if (!StoryBase::IsInSpace()) return;
    // A look already on display changes too, since the swap goes through mesh holders in the scene
    // that the copies refer to.
    for (auto& [value, money] : Monies) money.SetAlienMesh();
}

// An unknown tier is logged and leaves the current look and values untouched. For a known one, the
// old mesh is hidden before the new one is shown.
void MoneyObject::SetMoneyMesh(MoneyValue value) {
    const auto found = Monies.find(value);
    if (found == Monies.end()) {
        engine::Log::Error("{} has no look for {}", gameObject().name(),
                           engine::EnumToString(value));
        return;
    }
    if (currentMoneyMesh) currentMoneyMesh->SetActive(false);
    currentMoney = found->second;
    currentMoneyMesh = currentMoney.MoneyMesh;
    if (currentMoneyMesh) currentMoneyMesh->SetActive(true);

    // A letter has no cash value or label, so it ends here, before the label and scale steps. All
    // tier looks are hidden and the letter object is shown instead.
    if (value == MoneyValue::Letter) {
        currentMoney.moneyValue = MoneyValue::Letter;
        currentMoneyCashValue = 0;
        currentMoneyValue = MoneyValue::Letter;
        for (const auto& [tier, money] : Monies)
            if (money.MoneyMesh) money.MoneyMesh->SetActive(false);
        if (_letter) _letter->SetActive(true);
        return;
    }
    currentMoneyCashValue = MoniesController::CashOf(value);
    currentMoneyValue = currentMoney.moneyValue;
    if (!currentMoneyMesh) return;
    engine::Transform& mesh = currentMoneyMesh->transform();
    if (engine::Transform* label = mesh.Find("Text"))
        if (auto* text = label->gameObject().GetComponent<engine::Text>())
            text->text = "$" + std::to_string(currentMoneyCashValue);
    // The mesh pops up from nothing to 1.6. This is the child's scale, separate from the note's
    // own resting and dragged scales.
    mesh.SetLocalScale(glm::vec3(0.0f));
    engine::Tweens::Scale(mesh, glm::vec3(1.6f), 0.3f);
    engine::Transform* highlight = ChildOf(currentMoneyMesh.Get(), 1);
    // ShowInfoParticleSetActive switches this object; a look without a second child clears it, so
    // no earlier tier's highlight is used.
    _currenShowParticle = highlight ? &highlight->gameObject() : nullptr;
    CheckMaxMergeCanvas();
}

// Compares the tier with the current merge ceiling: below it the canvas is hidden, at it the
// canvas is shown, and above it the canvas shows its second child instead of its first.
// StatPointSpent runs this again because the ceiling is asked for each time.
void MoneyObject::CheckMaxMergeCanvas() {
    if (!currentMoneyMesh || !IsMoneyTier(currentMoneyValue)) return;
    engine::Transform* canvas = currentMoneyMesh->transform().Find("MoneyMaxMergeCanvas");
    if (!canvas) return;
    const MoneyValue ceiling = MoniesController::HIGHEST_MONEY_VALUE();
    if (currentMoneyValue < ceiling) {
        canvas->gameObject().SetActive(false);
        return;
    }
    canvas->gameObject().SetActive(true);
    if (currentMoneyValue == ceiling) return;
    if (engine::Transform* badge = ChildOf(&canvas->gameObject(), 0))
        badge->gameObject().SetActive(false);
    if (engine::Transform* above = ChildOf(&canvas->gameObject(), 1))
        above->gameObject().SetActive(true);
}

void MoneyObject::SetMoneyLevel() {
    if (gridobject) gridobject->SetMoneyValue(currentMoney.moneyValue);
}

void MoneyObject::SetMoneySpawner(MoneySpawner* spawner) {
    moneySpawner = spawner;
}

void MoneyObject::SetGridObject(GridValueHolder* cell) {
    gridobject = cell;
}

void MoneyObject::KillTweens() {
    engine::Tweens::Kill(transform());
}

void MoneyObject::MoveMoney(MoneyMoveSituations situation, engine::Transform* target) {
    // Ends any earlier move first, so its completion step can't reparent the note in the middle of
    // the new one.
    KillTweens();
    engine::Transform& self = transform();
    if (situation == MoneyMoveSituations::onCrossHair) {
        dragged_ = true;
        // Remembered before the note follows the finger; this is where a move without a target
        // cell returns it.
        previusPosition = self.position();
        self.SetParent(target, true);
        engine::Tweens::LocalMove(self, glm::vec3(0.0f), 0.1f);
        return;
    }
    dragged_ = false;
    GridManager* board = moneySpawner ? moneySpawner->_gridManager.Get() : nullptr;
    // During the flight the note hangs under the board, or under nothing without a spawner. It
    // joins a cell only on arrival.
    self.SetParent(board ? &board->transform() : nullptr, true);
    if (situation == MoneyMoveSituations::onGrid && target) {
        // The cell may be destroyed during the 0.3 second flight, so it is held as a Ref and
        // tested on arrival.
        engine::Ref<engine::GameObject> cell(&target->gameObject());
        engine::Tweens::Move(self, target->position() + kGridLift, kMoveSeconds)
            .OnComplete([this, cell] {
                if (cell) transform().SetParent(&cell->transform(), true);
            });
        return;
    }
    // Reached for onBack, and also for onGrid without a target. The note rejoins the cell it is
    // still linked to.
    engine::Tweens::Move(self, previusPosition, kMoveSeconds).OnComplete([this] {
        if (gridobject) transform().SetParent(&gridobject->transform(), true);
    });
}

void MoneyObject::MoneyScaleUp() {
    // Setting the start scale after the kill makes each run go exactly from 2.0 to 2.6, even if
    // the opposite tween was cut short.
    scaleTween.Kill();
    transform().SetLocalScale(glm::vec3(kRestingScale));
    scaleTween = engine::Tweens::Scale(transform(), kDraggedScale, kScaleSeconds);
}

void MoneyObject::MoneyScaleDown() {
    scaleTween.Kill();
    transform().SetLocalScale(glm::vec3(kDraggedScale));
    scaleTween = engine::Tweens::Scale(transform(), kRestingScale, kScaleSeconds);
}

void MoneyObject::ShakeAnimTrigger() {
    // With its collider off, the note can't be hit by touches while it shakes.
    if (auto* collider = GetComponent<engine::Collider>()) collider->SetEnabled(false);
    if (anim) anim->SetTrigger("Shake");
}

bool MoneyObject::SetAsRewarded() {
    const engine::Prefab bubblePrefab = engine::Resources::Load("MoneyRewardedBubble");
    if (!bubblePrefab) {
        engine::Log::Warning("No MoneyRewardedBubble resource: {} stays a plain note",
                             gameObject().name());
        return false;
    }
    auto* bubble = engine::Instantiate<MoneyRewardedBubble>(bubblePrefab, &transform());
    auto* item = bubble ? bubble->GetComponent<RewardedItem>() : nullptr;
    // Both the bubble and its offer must exist before any state changes. A bubble without an offer
    // is destroyed, and the note is not marked as rewarded.
    if (!item) {
        engine::Log::Warning("The MoneyRewardedBubble resource lacks its bubble or offer");
        if (bubble) engine::Destroy(bubble->gameObject());
        return false;
    }
    IsRewarded = true;
    _activeRewardedBubble = bubble;
    bubble->Activate(currentMoneyValue);
    const std::string tierName = engine::EnumToString(currentMoneyValue);
    item->InitializeRewardedItem(kBubblePlacement, tierName);
    item->onSuccessEvent.AddListener<&MoneyObject::OnRewardClaimed>(this);
    Analytics::LogRewardedOfferShown(kBubblePlacement, tierName);
    // The cell is told as well, and OnRewardClaimed takes this mark back.
    if (gridobject) gridobject->SetHoldsBubble(true);
    return true;
}

void MoneyObject::OnRewardClaimed() {
    // The flag is cleared on the first success, so a repeated one can't throw the note to the
    // board twice.
    if (!IsRewarded) return;
    // Opened before the cell and event calls, so that saves made during them are grouped into one
    // write.
    engine::PrefsStore::Batch claim;
    IsRewarded = false;
    if (gridobject) gridobject->SetHoldsBubble(false);
    InvokeEvent(EventName::MoneyThrowedToBoard,
                MoneyThrowedToBoardParameters{currentMoney, transform().position()});
    if (_activeRewardedBubble) _activeRewardedBubble->Deactivate();
}

RewardedItem* MoneyObject::rewardedItem() const {
    return _activeRewardedBubble ? _activeRewardedBubble->GetComponent<RewardedItem>() : nullptr;
}

void MoneyObject::DestroyMoney() {
    // The cell may hold another note by now; emptying it then would drop that note from the board.
    if (gridobject && gridobject->CurrentMoneyObject.Get() == this) gridobject->SetEmpty();
    gridobject = nullptr;
    RemoveMoneyList();
    // The move callbacks hold a plain pointer to this note, so they must be gone before it is
    // destroyed.
    KillTweens();
    engine::Destroy(gameObject());
}

void MoneyObject::RemoveMoneyList() {
    if (!moneySpawner) return;
    // The tutorial event is raised only when this very call removed the last note; a repeated call
    // removes nothing and stays silent.
    if (moneySpawner->RemoveFromList(*this) && moneySpawner->moneylist().empty())
        InvokeEvent(EventName::ShowBegTutorial, moneySpawner->moneylist());
}

void MoneyObject::ShowInfoParticleSetActive(bool active) {
    if (_currenShowParticle) _currenShowParticle->SetActive(active);
}

void MoneyObject::UpgradeMoneyValueOnce() {
    // One below the ceiling rises to it and then stays there. Adding 1 to the enum relies on the
    // money tiers having consecutive values.
    if (IsMoneyTier(currentMoneyValue) &&
        currentMoneyValue < MoniesController::HIGHEST_MONEY_VALUE())
        SetMoneyMesh(static_cast<MoneyValue>(static_cast<int>(currentMoneyValue) + 1));
}

void MoneyObject::SetGridEmpty() {
    if (gridobject) gridobject->SetEmpty();
}

void MoneyObject::CheckBegTutorial() {
    // Unlike RemoveMoneyList, this removes nothing and raises the event whenever the list is
    // already empty.
    if (moneySpawner && moneySpawner->moneylist().empty())
        InvokeEvent(EventName::ShowBegTutorial, moneySpawner->moneylist());
}

}  // namespace game
