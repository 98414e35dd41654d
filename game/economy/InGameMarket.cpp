#include "game/economy/InGameMarket.h"

#include "engine/core/EnumName.h"
#include "engine/core/GameObject.h"
#include "game/economy/MarketItem.h"

#include <algorithm>

namespace game {

void InGameMarket::ReadAllItemsAndCreateButtons() {
    if (initialized) return;
    initialized = true;
    const std::string folder =
        std::string(ItemFolder) + std::string(engine::EnumName(marketCategory)) + "/";
    auto items = engine::Resources::LoadAllAssets<MarketItem>(folder);
    std::stable_sort(items.begin(), items.end(),
                     [](const auto& a, const auto& b) { return a->order < b->order; });
    for (const auto& item : items) {
        if (item->marketCategory != marketCategory || !item->isActive) continue;
        item->Initialize();
        if (!marketButtonTemplate) continue;
        engine::GameObject& button = engine::Instantiate(marketButtonTemplate, content.Get());
        button.SetName(item.name());
    }
}

}  // namespace game
