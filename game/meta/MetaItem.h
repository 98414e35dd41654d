#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Sequence.h"
#include "game/meta/CustomFilledBar.h"
#include "game/meta/ItemType.h"

#include <vector>

namespace engine {
class CanvasGroup;
class Collider;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace game {

class RewardedItem;

// One level of a station: its models, the objects that stay from it on, its canvas anchor and
// the price of the next level.
struct Item {
    engine::Ref<engine::Transform> _unlockPoint;
    int Price = 1;
    std::vector<engine::Ref<engine::GameObject>> ConsecutiveActivatedObjects;
    std::vector<engine::Ref<engine::GameObject>> GameObjs;
    engine::Sequence _seq;

    static constexpr float kStartDelay = 0.05f;
    static constexpr float kGrowTime = 0.5f;
    static constexpr float kShrinkTime = 0.1f;

    // Shows this level's models when it is the active one (growing them in unless instant) and
    // the cumulative objects of every level up to the active one.
    void SetActive(bool isInstant, int indexOfItem, int activeIndex);
};

// The station canvas's price and level texts.
struct MetaItemText {
    engine::Ref<engine::CanvasGroup> _canvasGroupOfTexts;
    engine::Ref<engine::Text> _priceText;
    engine::Ref<engine::Text> _levelText;

    static constexpr glm::vec4 kAffordable{0.11372549f, 0.6039216f, 0.0f, 1.0f};
    static constexpr glm::vec4 kTooDear{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr float kBlinkTime = 0.5f;

    bool IsTextsAssigned() const { return _priceText && _levelText; }
    void SetPriceText(ItemType itemType, int activeItemIndex, int price, bool instant,
                      bool isMaxed);
    void OnStart(ItemType itemType, int activeItemIndex, int activeItemPrice, bool isMaxed) {
        SetPriceText(itemType, activeItemIndex, activeItemPrice, true, isMaxed);
    }

private:
    void Apply(int activeItemIndex, int price, bool isMaxed);
};

// A furniture station of the meta house: standing in its circle until the bar is full spends
// its price in diamonds and swaps its model for the next level's. Its level is saved under
// "MetaItemIndex_" + its type.
class MetaItem : public CustomFilledBar {
public:
    // Scene values
    ItemType _itemType = ItemType::Undefined;
    std::vector<Item> _items;
    engine::Ref<engine::Transform> _canvas;
    MetaItemText _texts;
    engine::Ref<engine::CanvasGroup> _canvasGroupOfCanvas;
    bool _isAlwaysPurchaseable = false;

    static constexpr float kStepTime = 0.75f;
    static constexpr float kCanvasFade = 0.15f;
    static constexpr float kCollidersBackAfter = 0.5f;
    static constexpr const char* kMirrorPlacement = "ChangeGenderUsingMirror";

    MetaItem();

    int ActiveItemIndex() const;
    void SetActiveItemIndex(int index);
    bool IsMaxed() const;
    bool IsAffordable() const;
    bool IsActivatable() const { return !IsMaxed() && IsAffordable(); }
    bool IsUpgradedAtLeastOnce() const { return ActiveItemIndex() != 0; }
    std::vector<engine::Ref<engine::GameObject>> ActiveModelObjects() const;
    glm::vec3 CanvasPos() const;
    bool IsUpgradedFlag();
    ItemType GetItemType() const { return _itemType; }
    static bool IsMetaItemUpgradedAtleastOnce(ItemType type);

    void UpdateFilledBar(const Payload& = {});
    void RelocateCanvas(bool isInstant);
    void HideCanvas(const Payload& = {});
    void ShowCanvas(const Payload& = {});

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    // Only a station that can still be paid for fills again.
    void OnBlinkDone() override { SetIsFilledBarBlocked(!IsActivatable()); }

private:
    engine::Routine Upgrade();
    engine::Routine ActivateItem(int index);
    engine::Routine DeactivateItem(int index);
    engine::Routine MoveCanvas(bool isInstant, glm::vec3 to);
    engine::Routine CollidersBack();
    // Saves the next level and spends the price in one write, once more checking that the
    // player can pay; false when the upgrade can't happen.
    bool PayAndUpgrade(int oldLevel);
    void ChangeBodyWithMirror();
    void OnMirrorRewarded();
    void OnClicked(ClickableObjects* activity);
    void OnStopped(ClickableObjects* activity);
    void SetRigidColliders(bool on);

    std::vector<engine::Ref<engine::Collider>> _rigidColliders;
    bool _isUpgradedFlag = false;
    bool mirrorListening_ = false;
    engine::RoutineHandle collidersBack_;
};

}  // namespace game
