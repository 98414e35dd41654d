#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/ListenerList.h"
#include "engine/core/Ref.h"
#include "game/economy/MarketItem.h"
#include "game/framework/ScriptBase.h"

#include <memory>
#include <vector>

namespace game {

// Applies the worn items of one market category to the scene: shows their objects, runs their
// callbacks and takes off other worn items of the same kind. At the scene's end an item worn
// only for a while is taken off again and the last one worn for good is worn again.
class ItemUnlocker : public ScriptBase {
public:
    struct UnlockableItem {
        std::shared_ptr<MarketItem> linkedItem;
        bool wearTemporary = false;
        engine::ListenerList<MarketItem*> equipEvent;
        engine::ListenerList<MarketItem*> unEquipEvent;
        std::vector<engine::Ref<engine::GameObject>> maleItemSet;  // shown while it is worn
        std::vector<engine::Ref<engine::GameObject>> femaleItemSet;
    };

    // Scene values
    std::vector<UnlockableItem> unlockableItems;
    MarketCategory marketCategory = MarketCategory::None;

    // Unlocks the first entry's item with that index and, with equip, wears it. No such entry:
    // nothing.
    void ManualUnlockItemByIndex(int index, bool equip);
    void EquipItem(MarketItem* item);
    void UnequipItem(MarketItem* item);
    void HideSimiliarObjects(const MarketItem* item);
    void ActivateRawCam() {}
    void DeactivateRawCam() {}

    MarketItem* LastEquiptMarketItem() const { return lastEquiptMarketItem.get(); }
    MarketItem* WaitingRecoveryItem() const { return waitingRecoveryItem.get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    UnlockableItem* EntryFor(const MarketItem& item);

    std::shared_ptr<MarketItem> lastEquiptMarketItem;
    std::shared_ptr<MarketItem> waitingRecoveryItem;
    bool hidingSimilar_ = false;  // an unequip that makes room for another item of its kind
};

}  // namespace game
