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
}

ItemUnlocker::UnlockableItem* ItemUnlocker::EntryFor(const MarketItem& item) {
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
    HideSimiliarObjects(item);
    UnlockableItem* entry = EntryFor(*item);
    if (!entry) return;
    entry->equipEvent.Invoke(item);
    ShowAll(entry->maleItemSet, true);
}

void ItemUnlocker::UnequipItem(MarketItem* item) {
    if (!item || item->marketCategory != marketCategory) return;
    UnlockableItem* entry = EntryFor(*item);
    if (!entry) return;
    entry->unEquipEvent.Invoke(item);
    ShowAll(entry->maleItemSet, false);
}

void ItemUnlocker::HideSimiliarObjects(const MarketItem* item) {
    if (!item || item->itemType == MarketItemType::Unset) return;
    std::vector<std::shared_ptr<MarketItem>> worn;
    for (const UnlockableItem& entry : unlockableItems) {
        const auto& other = entry.linkedItem;
        if (other && other->index != item->index && other->itemType == item->itemType &&
            other->isEquippable && other->isEquipt())
            worn.push_back(other);
    }
    for (const auto& other : worn) {
        engine::PrefsStore::SetInt(other->SavedKey(), 1);
        InvokeEvent(EventName::ItemUnequip, other.get());
    }
}

}  // namespace game
