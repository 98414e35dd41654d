#pragma once

#include "game/economy/MarketCategory.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {
class MarketItem;
}

namespace content {

// One category's market items read from its data table (content/data/Market/<category>.json),
// with the problems that kept entries out, each naming the entry and what is wrong.
struct MarketCatalogue {
    std::vector<std::pair<std::string, std::shared_ptr<game::MarketItem>>> items;  // by name
    std::vector<std::string> errors;
};

MarketCatalogue ParseMarketCatalogue(std::string_view json, game::MarketCategory category);

// Registers every category's items as assets under "Market Items/<category>/<name>", and the
// sprites their icons name; a table's problems go to the log and lose only the entries they name.
void RegisterMarketItems();

// The registered item of that name (registering the tables when they are not yet); null, with
// an error in the log, when the tables hold no such item.
std::shared_ptr<game::MarketItem> MarketItemAsset(game::MarketCategory category,
                                                  std::string_view name);

// Every registered item of a category in path order (registering the tables when none is).
std::vector<std::shared_ptr<game::MarketItem>> MarketItemAssets(game::MarketCategory category);

}  // namespace content
