/*
 * Keeps a small table of card records in the preferences store, one name, spend and unlock flag
 * per slot under keys built from the slot number. Reads go from a task name through FindSlot to
 * the first slot bearing that name, and give 0 or false when none does. Writes go through
 * RecordSlot, which picks the slot, and then store the name beside the value so that later lookups
 * find it.
 */
#include "game/story/MoneySpendOnCard.h"

#include "engine/save/PrefsStore.h"
#include "game/framework/SaveKeys.h"

namespace game {

namespace {

std::string NameKey(int slot) {
    return SaveKeys::MoneySpendCardName(slot);
}
std::string SpendKey(int slot) {
    return SaveKeys::MoneySpendOnCard(slot);
}
std::string UnlockKey(int slot) {
    return SaveKeys::CardUnlockedWithRW(slot);
}

}  // namespace

std::string MoneySpendOnCard::CardName(int slot) {
    return engine::PrefsStore::GetString(NameKey(slot), "");
}
void MoneySpendOnCard::SetCardName(int slot, std::string_view name) {
    engine::PrefsStore::SetString(NameKey(slot), name);
}
int MoneySpendOnCard::MoneySpend(int slot) {
    return engine::PrefsStore::GetInt(SpendKey(slot), 0);
}
void MoneySpendOnCard::SetMoneySpend(int slot, int spend) {
    engine::PrefsStore::SetInt(SpendKey(slot), spend);
}
bool MoneySpendOnCard::IsUnlocked(int slot) {
    return engine::PrefsStore::GetInt(UnlockKey(slot), 0) == 1;
}
void MoneySpendOnCard::SetIsUnlocked(int slot, bool unlocked) {
    engine::PrefsStore::SetInt(UnlockKey(slot), unlocked ? 1 : 0);
}

// The lowest matching slot wins, so when slots 1 and 3 carry the same name, slot 3 is never read
// through it. Slots count from 1, which leaves 0 to mean not found.
int MoneySpendOnCard::FindSlot(std::string_view taskName) {
    for (int slot = 1; slot <= SlotCount; ++slot)
        if (CardName(slot) == taskName) return slot;
    return 0;
}

int MoneySpendOnCard::GetSavedSpend(std::string_view taskName) {
    const int slot = FindSlot(taskName);
    return slot ? MoneySpend(slot) : 0;
}

int MoneySpendOnCard::GetSavedSpend(std::string_view taskName, int most) {
    const int slot = FindSlot(taskName);
    return slot ? engine::PrefsStore::GetIntIn(SpendKey(slot), 0, 0, most) : 0;
}

bool MoneySpendOnCard::IsCardUnlocked(std::string_view taskName) {
    const int slot = FindSlot(taskName);
    return slot && IsUnlocked(slot);
}

// Goes through all slots instead of stopping at the first match, since clearing slot 1 alone would
// leave a duplicate's values in slot 3. The name stays, but with no spend and no unlock IsFree
// offers the slot again.
void MoneySpendOnCard::ClearRecords(std::string_view taskName) {
    for (int slot = 1; slot <= SlotCount; ++slot) {
        if (CardName(slot) != taskName) continue;
        SetMoneySpend(slot, 0);
        SetIsUnlocked(slot, false);
    }
}

// Holds nothing worth keeping: never written, cleared, or shadowed by an earlier slot of the same
// name (lookups never reach it).
bool MoneySpendOnCard::IsFree(int slot) {
    const std::string name = CardName(slot);
    if (name.empty() || (MoneySpend(slot) == 0 && !IsUnlocked(slot))) return true;
    return FindSlot(name) != slot;
}

int MoneySpendOnCard::RecordSlot(std::string_view taskName) const {
    if (index < 0 || index >= SlotCount) return 0;
    // The card's existing record comes before the home slot; writing elsewhere would create a
    // second record of the same name.
    if (const int own = FindSlot(taskName)) return own;
    const int home = index + 1;
    if (IsFree(home)) return home;
    // With index 0, slot 1 holding another card's spend of 50 and slot 2 never written, the result
    // is 2.
    for (int slot = 1; slot <= SlotCount; ++slot)
        if (IsFree(slot)) return slot;
    return home;
}

void MoneySpendOnCard::SetSavedSpend(std::string_view taskName, int spend) const {
    const int slot = RecordSlot(taskName);
    if (!slot) return;
    SetCardName(slot, taskName);
    SetMoneySpend(slot, spend);
}

void MoneySpendOnCard::SetUnlocked(std::string_view taskName, bool isUnlocked) const {
    const int slot = RecordSlot(taskName);
    if (!slot) return;
    SetCardName(slot, taskName);
    SetIsUnlocked(slot, isUnlocked);
}

}  // namespace game
