#pragma once

#include "game/framework/ScriptBase.h"

#include <string>
#include <string_view>

namespace game {

// The saved records of the cards on the three slots: the dollars paid on a card and whether it
// was unlocked with an advertisement, looked up by the card's task name over all slots.
//
// A record belongs to its card, not to the slot it was written from: a card writes its own record
// wherever it lies and takes a free slot otherwise, so a card that comes back in another slot after
// a restart neither loses its record nor overwrites another card's.
class MoneySpendOnCard : public ScriptBase {
public:
    // Scene values
    int index = 0;  // the slot, 0 to 2

    static constexpr int SlotCount = 3;

    static std::string CardName(int slot);  // slot 1 to 3
    static void SetCardName(int slot, std::string_view name);
    static int MoneySpend(int slot);
    static void SetMoneySpend(int slot, int spend);
    static bool IsUnlocked(int slot);
    static void SetIsUnlocked(int slot, bool unlocked);

    static int GetSavedSpend(std::string_view taskName);
    // The same, read in 0..most (the card's goal): a spend outside it is reset to 0.
    static int GetSavedSpend(std::string_view taskName, int most);
    static bool IsCardUnlocked(std::string_view taskName);
    // A finished card leaves no spend and no unlock under its name.
    static void ClearRecords(std::string_view taskName);

    void SetSavedSpend(std::string_view taskName, int spend) const;
    void SetUnlocked(std::string_view taskName, bool isUnlocked) const;

private:
    static int FindSlot(std::string_view taskName);  // 0 when no slot names the card
    static bool IsFree(int slot);
    // The slot the card's record goes to; 0 when this component names no slot.
    int RecordSlot(std::string_view taskName) const;
};

}  // namespace game
