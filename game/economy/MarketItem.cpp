/*
 * Keeps a market item's state as one saved integer and announces changes to it. Until something is
 * saved, the authored flags answer instead. The setters only write, while Unlock, Equip, Unequip
 * and Initialize add the conditions and run onUnlock or raise events.
 */
#include "game/economy/MarketItem.h"

#include "engine/core/EnumName.h"
#include "engine/save/PrefsStore.h"
#include "game/framework/Events.h"
#include "game/framework/SaveKeys.h"

namespace game {
namespace {
// The lowest and highest status values, passed as the limits when the saved integer is read.
constexpr int kLocked = static_cast<int>(MarketItem::ItemStatus::Locked);
constexpr int kEquipped = static_cast<int>(MarketItem::ItemStatus::Equipt);
}  // namespace

std::string MarketItem::SavedKey() const {
    return SaveKeys::MarketItem(engine::EnumName(marketCategory), index);
}

MarketItem::ItemStatus MarketItem::Status() const {
    // Equipped is tested first because it is the higher state: with both flags set, the fallback
    // is 2, not 1.
    const ItemStatus fallback = _isEquipt     ? ItemStatus::Equipt
                                : _isUnlocked ? ItemStatus::Unlocked
                                              : ItemStatus::Locked;
    return static_cast<ItemStatus>(
        engine::PrefsStore::GetIntIn(SavedKey(), static_cast<int>(fallback), kLocked, kEquipped));
}

bool MarketItem::isUnlocked() const {
    if (!engine::PrefsStore::HasKey(SavedKey())) return _isUnlocked;
    return Status() != ItemStatus::Locked;
}

void MarketItem::SetIsUnlocked(bool value) {
    // Without this exit, unlocking a worn item would overwrite its 2 with 1 and take it off.
    if (isUnlocked()) return;
    engine::PrefsStore::SetInt(SavedKey(), value ? 1 : kLocked);
}

bool MarketItem::isEquipt() const {
    return Status() == ItemStatus::Equipt;
}

void MarketItem::SetIsEquipt(bool value) {
    // Writing "unlocked" for a locked item would give it away. Wearing makes no such check, so
    // callers test the lock first.
    if (!value && !isUnlocked()) return;
    engine::PrefsStore::SetInt(SavedKey(),
                               static_cast<int>(value ? ItemStatus::Equipt : ItemStatus::Unlocked));
}

void MarketItem::Unlock() {
    SetIsUnlocked(true);
    onUnlock.Invoke();
}

void MarketItem::Equip(bool forced) {
    if (!isEquippable || !isUnlocked() || (isEquipt() && !forced)) return;
    SetIsEquipt(true);
    Events::InvokeEvent(EventName::ItemEquip, this);
}

void MarketItem::Unequip() {
    if (!isEquippable || !isEquipt()) return;
    SetIsEquipt(false);
    Events::InvokeEvent(EventName::ItemUnequip, this);
}

void MarketItem::Initialize() {
    if (!isUnlocked()) return;
    onUnlock.Invoke();
    // Reading as equipped already, so nothing needs writing.
    if (isEquipt() && isEquippable) Events::InvokeEvent(EventName::ItemEquip, this);
}

}  // namespace game
