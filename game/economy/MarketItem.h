#pragma once

#include "engine/core/ListenerList.h"
#include "game/economy/MarketCategory.h"

#include <string>

namespace game {

// One item of the character market: a data asset loaded by path. Its state (locked, unlocked,
// equipped) is saved under "MarketItem" + its category's name + its index.
class MarketItem {
public:
    // Authored values
    bool _isUnlocked = false;  // the state while nothing is saved
    bool _isEquipt = false;
    bool isActive = true;  // listed in its market
    int index = 0;
    int order = 0;  // listing order, ascending
    MarketItemType itemType = MarketItemType::Performance;
    MarketCategory marketCategory = MarketCategory::None;
    bool isEquippable = false;
    engine::ListenerList<> onUnlock;

    std::string SavedKey() const;
    bool isUnlocked() const;
    bool isEquipt() const;
    // Stores "unlocked" unless it is unlocked already, then runs onUnlock.
    void Unlock();
    // Marks it worn and raises ItemEquip when it can be worn, is unlocked and is not worn yet
    // (or forced); otherwise nothing.
    void Equip(bool forced);
    // Runs onUnlock for an unlocked item and announces an equipped one.
    void Initialize();

private:
    int SavedState() const;
};

}  // namespace game
