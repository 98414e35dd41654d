/*
 * Switches the objects of one set on or off and leaves the other sets alone, so several can show
 * at once.
 */
#include "game/economy/ItemSelector.h"

namespace game {

void ItemSelector::SetItemSet(int index, bool isActive) {
    if (index < 0 || index >= static_cast<int>(itemSets.size())) return;
    for (const auto& object : itemSets[static_cast<std::size_t>(index)].items)
        if (object) object->SetActive(isActive);
}

}  // namespace game
