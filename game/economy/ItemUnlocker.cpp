/*
 * Follows the equip and unequip events of one market category and shows or hides the objects of
 * the matching entry. Equipping an item first takes off the worn ones of its type by raising
 * ItemUnequip, which comes back to UnequipItem here. Two remembered items, the last lasting one
 * and the current temporary one, decide what is saved as worn when the component is disabled.
 */
#include "game/economy/ItemUnlocker.h"

#include "engine/save/PrefsStore.h"

namespace game {
namespace {
void ShowAll(const std::vector<engine::Ref<engine::GameObject>>& objects, bool shown) {
    for (const auto& object : objects)
        if (object) object->SetActive(shown);
}
}  // namespace

void ItemUnlocker::OnEnable() {
    AddEvent<&ItemUnlocker::EquipItem>(EventName::ItemEquip);
    AddEvent<&ItemUnlocker::UnequipItem>(EventName::ItemUnequip);
    AddEvent<&ItemUnlocker::ActivateRawCam>(EventName::ShopOpened);
    AddEvent<&ItemUnlocker::DeactivateRawCam>(EventName::ShopClosed);
}

void ItemUnlocker::OnDisable() {
    // The next scene applies these through the items' Initialize.
    engine::PrefsStore::Batch recovery;
    // The temporary item goes off before the lasting one goes on, so an item held in both places
    // ends up worn.
    if (waitingRecoveryItem) waitingRecoveryItem->SetIsEquipt(false);
    if (lastEquiptMarketItem) lastEquiptMarketItem->SetIsEquipt(true);
}

ItemUnlocker::UnlockableItem* ItemUnlocker::EntryFor(const MarketItem& item) {
    // Items are matched by index, not by pointer, and the first matching entry wins.
    for (UnlockableItem& entry : unlockableItems)
        if (entry.linkedItem && entry.linkedItem->index == item.index) return &entry;
    return nullptr;
}

void ItemUnlocker::ManualUnlockItemByIndex(int index, bool equip) {
    for (UnlockableItem& entry : unlockableItems) {
        if (!entry.linkedItem || entry.linkedItem->index != index) continue;
        const std::shared_ptr<MarketItem> item = entry.linkedItem;
        item->Unlock();
        if (equip) item->Equip(false);
        return;
    }
}

void ItemUnlocker::EquipItem(MarketItem* item) {
    if (!item || item->marketCategory != marketCategory) return;
    // Runs before the entry is looked up, so others of the type come off even when this item has
    // no entry here.
    HideSimiliarObjects(item);
    UnlockableItem* entry = EntryFor(*item);
    if (!entry) return;
    entry->equipEvent.Invoke(item);
    if (entry->wearTemporary) {
        // lastEquiptMarketItem is left alone here. With A worn for good and B of the same type
        // tried on, A stays remembered, and OnDisable takes B off and puts A back on.
        waitingRecoveryItem = entry->linkedItem;
    } else {
        lastEquiptMarketItem = entry->linkedItem;
        waitingRecoveryItem.reset();
    }
    ShowAll(entry->maleItemSet, true);
}

void ItemUnlocker::UnequipItem(MarketItem* item) {
    if (!item || item->marketCategory != marketCategory) return;
    UnlockableItem* entry = EntryFor(*item);
    if (!entry) return;
    // Taken off on its own (not for another of its kind), it stays off after the scene.
    if (!hidingSimilar_ && lastEquiptMarketItem && lastEquiptMarketItem->index == item->index)
        lastEquiptMarketItem.reset();
    entry->unEquipEvent.Invoke(item);
    ShowAll(entry->maleItemSet, false);
}

void ItemUnlocker::HideSimiliarObjects(const MarketItem* item) {
    if (!item || item->itemType == MarketItemType::Unset) return;
    // The worn items are gathered first and held by shared pointers, so callbacks run by the
    // events below cannot disturb the loop over the entries.
    std::vector<std::shared_ptr<MarketItem>> worn;
    for (const UnlockableItem& entry : unlockableItems) {
        const auto& other = entry.linkedItem;
        if (other && other->index != item->index && other->itemType == item->itemType &&
            other->isEquippable && other->isEquipt())
            worn.push_back(other);
    }
    // Lowers the flag on every way out of the function. While it is up, UnequipItem keeps
    // lastEquiptMarketItem, which relies on the handlers running inside InvokeEvent.
    struct Hiding {
        bool& flag;
        ~Hiding() { flag = false; }
    } hiding{hidingSimilar_ = true};
    for (const auto& other : worn) {
        other->SetIsEquipt(false);
        InvokeEvent(EventName::ItemUnequip, other.get());
    }
}

}  // namespace game
