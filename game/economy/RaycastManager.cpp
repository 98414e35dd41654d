/*
 * Follows one finger at a time and turns its touch into a tap on an offer or a drag of a note.
 * TouchBegin remembers the finger and the note under it, TouchHold turns the touch into a drag
 * through DragBegin, and TouchEnd settles the note on a card, on a cell or back where it came
 * from. Three fields carry the state between these events: touchEnd is true while no touch is
 * followed, hasDrag separates a drag from a tap, and _currentMoney is the note being carried.
 */
#include "game/economy/RaycastManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Haptics.h"
#include "engine/rendering/Camera.h"
#include "engine/save/PrefsStore.h"
#include "engine/scene/FindObjects.h"
#include "game/economy/GridManager.h"
#include "game/economy/GridValueHolder.h"
#include "game/economy/LetterHandler.h"
#include "game/economy/MoneyMergeParameters.h"
#include "game/economy/MoneyObject.h"
#include "game/economy/MoneySpawner.h"
#include "game/economy/MoniesController.h"
#include "game/framework/MultiTouchHandler.h"
#include "game/services/QVRemoteConfig.h"
#include "game/services/RewardedItem.h"
#include "game/shell/GameSound.h"
#include "game/shell/QVLocalization.h"
#include "game/shell/ScreenMessage.h"
#include "game/story/CardObject.h"

namespace game {
namespace {

constexpr glm::vec3 kDown{0.0f, -1.0f, 0.0f};
constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};

template <class T>
T* ComponentOnHit(const engine::RaycastHit& hit, std::string_view tag) {
    // The tag is checked on the object that owns the collider, while the component is looked for
    // from there upwards, so the collider may sit on a child.
    if (!hit.collider || !hit.collider->gameObject().CompareTag(tag)) return nullptr;
    return hit.collider->gameObject().GetComponentInParent<T>();
}

void Haptic(engine::HapticPattern pattern) {
    engine::Haptics::Play(pattern);
}

}  // namespace

void RaycastManager::OnCreate() {
    _gridManager = engine::FindObjectOfType<GridManager>();
}

void RaycastManager::OnEnable() {
    // With no touch being followed, the first TouchBegin is accepted.
    touchEnd = true;
    AddEvent<&RaycastManager::TouchBegin>(EventName::TouchBegin);
    AddEvent<&RaycastManager::TouchHold>(EventName::TouchHold);
    AddEvent<&RaycastManager::TouchEnd>(EventName::TouchEnd);
    AddEvent<&RaycastManager::OnCardGoalAchieved>(EventName::CardGoalAchieved);
    AddEvent<&RaycastManager::ResetInput>(EventName::AdGameStop);
    AddEvent<&RaycastManager::ResetInput>(EventName::AdGameResume);
    AddEvent<&RaycastManager::OnLetterStartedToMoveTowardsCamera>(
        EventName::LetterStartedToMoveTowardsCamera);
}

// A letter opened while the finger holds its piece: the finger lets go of it, with no move back,
// since the piece is on its way out; the rest of that touch does nothing.
void RaycastManager::OnLetterStartedToMoveTowardsCamera(const Payload& payload) {
    const LetterHandler* letter = payload.As<LetterHandler::MoveTowardsCamera>().first;
    auto holds = [letter](const engine::Ref<MoneyObject>& note) {
        return letter && note && note->_letter.Get() == &letter->gameObject();
    };
    // The finger may rest on the letter before a drag has begun, so the waiting note is cleared
    // separately from the carried one.
    if (holds(waitingMoneyObject)) waitingMoneyObject = nullptr;
    if (!holds(_currentMoney)) return;
    EndCarry();
    hasDrag = false;
    touchEnd = true;
}

void RaycastManager::OnUpdate() {
    // TryDropOnCard refuses cards while this is above zero.
    if (cardBlockTimer >= 0.0f) cardBlockTimer -= engine::Time::deltaTime();
}

std::optional<engine::RaycastHit> RaycastManager::FingerRay(int mask) const {
    const engine::Camera* camera = engine::Camera::main();
    // Without a main camera, callers get the same empty result as from a ray that hits nothing.
    if (!camera) return std::nullopt;
    const engine::Ray ray =
        camera->ScreenPointToRay(MultiTouchHandler::GetTouchPositionByFinger(fingerId));
    return engine::Physics::Raycast(ray, engine::Physics::Infinity, mask);
}

MoneyObject* RaycastManager::NoteUnderFinger(engine::RaycastHit* hitOut) const {
    const auto hit = FingerRay(_mouseDownLayer);
    if (!hit) return nullptr;
    if (hitOut) *hitOut = *hit;
    return ComponentOnHit<MoneyObject>(*hit, "Money");
}

void RaycastManager::TouchBegin(int finger) {
    // A second finger is ignored while a touch is being followed. If the input reports no touches
    // at all, the earlier touch has ended unnoticed and the new one takes over.
    if (!touchEnd && engine::Input::touchCount() > 0) return;
    touchEnd = false;
    fingerId = finger;
    hasDrag = false;
    touchBeginTime = engine::Time::time();
    waitingMoneyObject = nullptr;
    engine::RaycastHit hit;
    MoneyObject* note = NoteUnderFinger(&hit);
    if (!note) return;
    waitingMoneyObject = note;
    touchBeginPos = MultiTouchHandler::GetTouchPositionByFinger(fingerId);
    Haptic(engine::HapticPattern::LightImpact);
    // How far beside the note's centre it was grabbed. PlaceCrossHair subtracts this, so a note
    // grabbed 0.2 to the right of its centre keeps that distance and doesn't jump sideways.
    touchOffset = hit.point.x - note->transform().position().x;
}

void RaycastManager::TouchHold(int finger) {
    if (touchEnd || finger != fingerId) return;
    if (hasDrag) {
        PlaceCrossHair();
        return;
    }
    const glm::vec3 at = MultiTouchHandler::GetTouchPositionByFinger(fingerId);
    // The touch stays a possible tap only while it is both short and still. A finger resting for
    // 0.1 seconds starts a drag, and so does a quick slide of 0.2.
    if (engine::Time::time() - touchBeginTime < 0.1f && glm::distance(at, touchBeginPos) < 0.15f)
        return;
    // If nothing could be picked up, hasDrag stays false and the next hold event tries again.
    hasDrag = DragBegin();
}

void RaycastManager::PlaceCrossHair() {
    if (!_crossHair) return;
    const auto hit = FingerRay(_crossHairPositionLayer);
    if (!hit) return;
    _crossHair->transform().SetPosition({hit->point.x - touchOffset + fingerOffset.x,
                                         hit->point.y + fingerOffset.y,
                                         hit->point.z + fingerOffset.z});
}

bool RaycastManager::DragBegin() {
    if (waitingMoneyObject && waitingMoneyObject->IsRewarded) return false;
    // The cross hair is moved to the finger before the note is attached, since it may still stand
    // where the last drag ended.
    PlaceCrossHair();
    MoneyObject* note = waitingMoneyObject.Get();
    if (!note) {
        // A touch that began beside a note can still pick up the one now under the finger.
        note = NoteUnderFinger();
        if (note && note->IsRewarded) note = nullptr;
    }
    // A note taking part in a merge stays where the merge takes it; a note on no cell (a
    // passer-by's, in her hand or in the air) is not the player's yet: paid into a card, it would
    // still land on the cell saved for it.
    if (!note || note->IsMerging() || !note->GetGridObject() || !_crossHair) return false;
    _currentMoney = note;
    note->MoveMoney(MoneyMoveSituations::onCrossHair, &_crossHair->transform());
    note->MoneyScaleUp();
    isDragging = true;
    if (MoneySpawner* spawner = MoneySpawner::Instance())
        spawner->ShowParticleInfoSameLevelMoney(note, note->GetcurrentMoneyValue(), true);
    GameSound::Play(SoundName::DragMoneyBegin);
    return true;
}

void RaycastManager::TouchEnd(int finger) {
    if (!hasDrag) TryLockedCellTap();
    if (finger != fingerId || touchEnd) return;
    if (!hasDrag) TryRewardedNoteTap();
    // Set before the early returns below, so the touch is closed whether or not a note was
    // carried.
    touchEnd = true;
    if (!hasDrag) return;
    hasDrag = false;
    // The note may have gone while it was being dragged.
    if (!_currentMoney) return;
    if (TryDropOnCard()) return;
    DropOnCell();
}

void RaycastManager::TryLockedCellTap() {
    if (!QVRemoteConfig::EnableGridAds() || !_gridManager || GridManager::IsRewardedGridsUnlocked())
        return;
    const auto hit = FingerRay(_mouseUpLayer);
    if (!hit) return;
    auto* cell = ComponentOnHit<GridValueHolder>(*hit, "Hole");
    RewardedItem* offer = _gridManager->rewardedItem();
    if (!cell || !cell->IsRewarded() || !offer) return;
    offer->InitializeRewardedItem(GridManager::AD_REWARDED_GRID_STRING, "");
    offer->ShowRewarded();
}

void RaycastManager::TryRewardedNoteTap() {
    MoneyObject* note = NoteUnderFinger();
    if (!note || !note->IsRewarded) return;
    if (RewardedItem* offer = note->rewardedItem()) offer->ShowRewarded();
    waitingMoneyObject = nullptr;
}

// Returns true when the drop is settled, which includes sending the note back, and false when
// DropOnCell should try. The ray runs only 1.25 units forward from the cross hair, so the card
// must be close. Letters are left to the cells.
bool RaycastManager::TryDropOnCard() {
    if (cardBlockTimer > 0.0f) return false;
    const engine::Ray ahead{_crossHair->transform().position(), kForward};
    const auto hit = engine::Physics::Raycast(ahead, 1.25f, _mouseUpForCard);
    MoneyObject& note = *_currentMoney;
    if (!hit || note.GetcurrentMoneyValue() == MoneyValue::Letter) return false;
    auto* card = ComponentOnHit<CardObject>(*hit, "Card");
    if (!card || !isDragging) {
        ReturnMoneyBack();
        return true;
    }
    {
        // The note leaves the board in the same write that pays it in (and, for the payment that
        // completes the card, its diamonds and change).
        engine::PrefsStore::Batch transfer;
        // The cash and the event both read the note, so they come before DestroyMoney.
        card->AddMoneyToCardValue(MoniesController::CashOf(note.GetcurrentMoneyValue()));
        InvokeEvent(EventName::MoneySpentOnCard_Achievements, note.CurrentMoney());
        note.DestroyMoney();
    }
    _currentMoney = nullptr;
    isDragging = false;
    Haptic(engine::HapticPattern::HeavyImpact);
    return true;
}

// Looks straight down from the cross hair. An empty cell takes the note, a cell with an equal note
// starts a merge, and in other cases the note goes back.
void RaycastManager::DropOnCell() {
    MoneyObject& note = *_currentMoney;
    const engine::Ray down{_crossHair->transform().position(), kDown};
    const auto hit = engine::Physics::Raycast(down, engine::Physics::Infinity, _mouseUpLayer);
    GridValueHolder* cell = hit ? ComponentOnHit<GridValueHolder>(*hit, "Hole") : nullptr;
    if (!cell || !isDragging) {
        ReturnMoneyBack();
        return;
    }
    const MoneyValue tier = note.GetcurrentMoneyValue();
    if (cell->isEmpty()) {
        // Read before SetGridObject overwrites it, or the cell the note came from could not be
        // emptied afterwards.
        GridValueHolder* oldCell = note.GetGridObject();
        note.MoveMoney(MoneyMoveSituations::onGrid, &cell->transform());
        // Groups the saves of the two cells, so the stored board doesn't show the note in both
        // places or in neither.
        engine::PrefsStore::Batch move;
        note.SetGridObject(cell);
        note.SetMoneyLevel();
        cell->SetCurrentMoney(&note);
        if (oldCell && oldCell->CurrentMoneyObject.Get() == &note) oldCell->SetEmpty();
        note.MoneyScaleDown();
        EndCarry();
        Haptic(engine::HapticPattern::MediumImpact);
        GameSound::Play(SoundName::DragMoneyEnd);
        return;
    }
    // A note dropped on its own cell matches its own tier, so the last test keeps it from merging
    // with itself.
    if (cell->moneyValue() == tier && cell->HasMergeableMoney() && cell != note.GetGridObject()) {
        note.MoneyScaleDown();
        InvokeEvent(EventName::MoneyMergeMechanic,
                    MoneyMergeParameters{&cell->CurrentMoneyObject->gameObject(),
                                         &note.gameObject(), cell, tier});
        // The event returns nothing. MergeMoney marks the notes when it accepts, so an unmarked
        // note was refused and must go back.
        if (!note.IsMerging()) {
            ReturnMoneyBack();
            return;
        }
        // An accepted note is not moved back, because MergeRoutine now moves it.
        EndCarry();
        Haptic(engine::HapticPattern::SoftImpact);
        GameSound::Play(SoundName::MoneyMerge);
        return;
    }
    // A letter is no tier: two letters are simply refused.
    if (cell->moneyValue() == tier && IsMoneyTier(tier) &&
        tier >= MoniesController::HIGHEST_MONEY_VALUE() && tier != MoneyValue::Level12)
        ScreenMessage::ShowScreenMessage(
            QVLocalization::GetLocalizedString("upgradeMaxMerge", "UPGRADE MAX MERGE LEVEL!"), 2.0f,
            true, {0, 0, 0, 0}, {0, 0, 0, 0});
    ReturnMoneyBack();
}

void RaycastManager::EndCarry() {
    // The highlight is switched off while _currentMoney is still set, since the call needs the
    // note and its tier.
    if (_currentMoney)
        if (MoneySpawner* spawner = MoneySpawner::Instance())
            spawner->ShowParticleInfoSameLevelMoney(_currentMoney.Get(),
                                                    _currentMoney->GetcurrentMoneyValue(), false);
    isDragging = false;
    _currentMoney = nullptr;
}

void RaycastManager::ReturnMoneyBack() {
    if (!_currentMoney) {
        isDragging = false;
        return;
    }
    // The reference keeps the note reachable for these steps, and EndCarry comes after them
    // because it clears _currentMoney.
    MoneyObject& note = *_currentMoney;
    note.MoveMoney(MoneyMoveSituations::onBack);
    note.MoneyScaleDown();
    note.SetMoneyLevel();
    EndCarry();
    GameSound::Play(SoundName::DragMoneyEnd);
}

// Abandons a touch in progress and sends a carried note back. With touchEnd set, later hold and
// end events of that finger no longer move or drop anything.
void RaycastManager::ResetInput() {
    if (touchEnd) return;
    touchEnd = true;
    hasDrag = false;
    ReturnMoneyBack();
}

}  // namespace game
