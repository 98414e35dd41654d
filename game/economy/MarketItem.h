#pragma once

#include "engine/core/ListenerList.h"
#include "game/economy/MarketCategory.h"

#include <string>

namespace game {

// One item of the character market: a data asset loaded by path. Its state (locked, unlocked,
// equipped) is saved under "MarketItem" + its category's name + its index.
class MarketItem {
public:
    enum class ItemStatus { Locked = 0, Unlocked = 1, Equipt = 2 };

    // Authored values
    bool _isUnlocked = false;  // the state while nothing is saved
    bool _isEquipt = false;
    bool isActive = true;  // listed in its market
    int index = 0;         // also the beg level of a performance
    int order = 0;         // listing order, ascending
    MarketItemType itemType = MarketItemType::Performance;
    MarketCategory marketCategory = MarketCategory::None;
    std::string marketIcon;  // the sprite on its button
    int price = 0;           // diamonds
    bool isEquippable = false;
    bool payWithAd = false;  // obtained by watching a rewarded advertisement
    int requiredLevel = 0;   // character level needed to buy it
    bool selfUnequip = false;
    engine::ListenerList<> onUnlock;

    std::string SavedKey() const;
    ItemStatus Status() const;
    bool isUnlocked() const;
    // Stores the state only while the item reads as locked: nothing locks an item again.
    void SetIsUnlocked(bool value);
    bool isEquipt() const;
    // Worn or taken off; taking off a locked item leaves it locked.
    void SetIsEquipt(bool value);
    // Stores "unlocked" unless it is unlocked already, then runs onUnlock.
    void Unlock();
    // Marks it worn and raises ItemEquip when it can be worn, is unlocked and is not worn yet
    // (or forced); otherwise nothing.
    void Equip(bool forced);
    // Takes a worn item off and raises ItemUnequip; otherwise nothing.
    void Unequip();
    // Runs onUnlock for an unlocked item and announces an equipped one.
    void Initialize();
};

}  // namespace game
