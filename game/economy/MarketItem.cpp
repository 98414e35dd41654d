#include "game/economy/MarketItem.h"

#include "engine/core/EnumName.h"
#include "engine/save/PrefsStore.h"
#include "game/framework/Events.h"
#include "game/framework/SaveKeys.h"

namespace game {
namespace {
constexpr int kLocked = 0;
constexpr int kUnlocked = 1;
constexpr int kEquipped = 2;
}  // namespace

std::string MarketItem::SavedKey() const {
    return SaveKeys::MarketItem(engine::EnumName(marketCategory), index);
}

int MarketItem::SavedState() const {
    const int fallback = _isEquipt ? kEquipped : (_isUnlocked ? kUnlocked : kLocked);
    return engine::PrefsStore::GetInt(SavedKey(), fallback);
}

bool MarketItem::isUnlocked() const {
    if (!engine::PrefsStore::HasKey(SavedKey())) return _isUnlocked;
    return SavedState() > kLocked;
}

bool MarketItem::isEquipt() const {
    return SavedState() == kEquipped;
}

void MarketItem::Unlock() {
    if (!isUnlocked()) engine::PrefsStore::SetInt(SavedKey(), kUnlocked);
    onUnlock.Invoke();
}

void MarketItem::Equip(bool forced) {
    if (!isEquippable || !isUnlocked() || (isEquipt() && !forced)) return;
    engine::PrefsStore::SetInt(SavedKey(), kEquipped);
    Events::InvokeEvent(EventName::ItemEquip, this);
}

void MarketItem::Initialize() {
    if (!isUnlocked()) return;
    onUnlock.Invoke();
    if (isEquipt() && isEquippable) {
        engine::PrefsStore::SetInt(SavedKey(), kEquipped);
        Events::InvokeEvent(EventName::ItemEquip, this);
    }
}

}  // namespace game
