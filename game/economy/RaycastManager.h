#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"
#include "game/framework/ScriptBase.h"

#include <glm/vec3.hpp>

#include <optional>

namespace engine {
class Transform;
}

namespace game {

class GridManager;
class MoneyObject;

// Turns one finger's touch into the player's moves on the board: pick a note up, carry it, drop
// it on a card (pay it), on an empty cell (move it), on an equal note (merge) or elsewhere (it
// flies back). Taps open the offers of locked cells and of rewarded notes.
class RaycastManager : public ScriptBase {
public:
    // Scene values
    engine::LayerMask _crossHairPositionLayer;  // the surface the cross-hair slides on
    engine::LayerMask _mouseDownLayer;          // notes
    engine::LayerMask _mouseUpLayer;            // cells
    engine::LayerMask _mouseUpForCard;          // cards
    engine::Ref<engine::GameObject> _crossHair;

    static constexpr glm::vec3 fingerOffset{0.0f, 0.075f, 0.15f};

    void ResetInput();
    void DisableRaycast() { SetEnabled(false); }
    void EnableRaycast() { SetEnabled(true); }

    MoneyObject* CurrentMoney() const { return _currentMoney.Get(); }
    bool IsDragging() const { return isDragging; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;

private:
    void TouchBegin(int finger);
    void TouchHold(int finger);
    void TouchEnd(int finger);
    void OnCardGoalAchieved() { cardBlockTimer = 1.5f; }
    void OnLetterStartedToMoveTowardsCamera(const Payload& payload);

    bool DragBegin();
    void PlaceCrossHair();
    void TryLockedCellTap();
    void TryRewardedNoteTap();
    bool TryDropOnCard();
    void DropOnCell();
    void ReturnMoneyBack();
    void EndCarry();

    std::optional<engine::RaycastHit> FingerRay(int mask) const;
    // The note (tagged "Money") under the finger, if any.
    MoneyObject* NoteUnderFinger(engine::RaycastHit* hitOut = nullptr) const;

    engine::Ref<GridManager> _gridManager;
    int fingerId = 0;
    bool touchEnd = true;
    bool hasDrag = false;
    bool isDragging = false;
    engine::Ref<MoneyObject> _currentMoney;
    engine::Ref<MoneyObject> waitingMoneyObject;
    float touchBeginTime = 0.0f;
    glm::vec3 touchBeginPos{0.0f};
    float touchOffset = 0.0f;
    float cardBlockTimer = 0.0f;
};

}  // namespace game
