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
// callbacks and takes off other worn items of the same kind.
class ItemUnlocker : public ScriptBase {
public:
    struct UnlockableItem {
        std::shared_ptr<MarketItem> linkedItem;
        engine::ListenerList<MarketItem*> equipEvent;
        engine::ListenerList<MarketItem*> unEquipEvent;
        std::vector<engine::Ref<engine::GameObject>> maleItemSet;  // shown while it is worn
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

protected:
    void OnEnable() override;

private:
    UnlockableItem* EntryFor(const MarketItem& item);
};

}  // namespace game
