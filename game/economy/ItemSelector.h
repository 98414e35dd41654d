#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <vector>

namespace game {

// Sets of scene objects that a market item's callbacks show while it is worn.
class ItemSelector : public engine::Component {
public:
    struct ItemSet {
        std::vector<engine::Ref<engine::GameObject>> items;
    };

    // Scene values
    std::vector<ItemSet> itemSets;

    void EquipItem(int index) { SetItemSet(index, true); }
    void UnEquipItem(int index) { SetItemSet(index, false); }
    // An index outside the sets does nothing.
    void SetItemSet(int index, bool isActive);
};

}  // namespace game
