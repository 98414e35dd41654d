/*
 * Turns each category's JSON table into shared market items and puts them in the engine's
 * resources under a path made of category and name. The parser works on text alone: small field
 * readers throw on a bad value and its loop catches that per entry, so one bad entry becomes an
 * error text while the others load. Registration reads the files, logs those errors and hands the
 * items over. The two lookups ask the resources first and register the tables only when they find
 * nothing, so callers need not register beforehand.
 */
#include "content/economy/MarketCatalogue.h"

#include "engine/core/EnumName.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/TextFile.h"
#include "engine/scene/Resources.h"
#include "game/economy/InGameMarket.h"
#include "game/economy/MarketItem.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <vector>

namespace content {
namespace {

using Json = engine::JsonValue;

// Registration walks this list, so a category left out of it gets no table read.
constexpr game::MarketCategory kCategories[] = {game::MarketCategory::Performance,
                                                game::MarketCategory::Outfit};

// An entry's fields, found in one walk over its members.
enum Key : std::size_t {
    // These values index both kKeys and Fields::values, so a new key goes in at the same place in
    // both lists, before kKeyCount, which sizes the arrays.
    kName,
    kIndex,
    kOrder,
    kType,
    kPrice,
    kRequiredLevel,
    kUnlocked,
    kEquipped,
    kEquippable,
    kPayWithAd,
    kSelfUnequip,
    kActive,
    kIcon,
    kKeyCount
};
constexpr std::array<std::string_view, kKeyCount> kKeys{
    "name",     "index",      "order",     "type",        "price",  "requiredLevel", "unlocked",
    "equipped", "equippable", "payWithAd", "selfUnequip", "active", "icon"};

// Holds pointers into the parsed entry, so it must not outlive the JSON tree. A null value is how
// the readers tell an absent field from a wrong one.
struct Fields {
    std::array<const Json*, kKeyCount> values{};
    const Json::Member* unknown = nullptr;

    explicit Fields(const Json& entry) : unknown(entry.Pick(kKeys, values)) {}
    const Json* Get(Key key) const { return values[key]; }
};

// An absent field gives the fallback but a wrong one throws, so a mistyped value is not silently
// replaced by the default. 0 and 1000000 pass; -1 and 1000001 throw.
int WholeNumber(const Fields& fields, Key key, int fallback) {
    const Json* value = fields.Get(key);
    if (!value) return fallback;
    if (!value->IsInteger() || value->Integer() < 0 || value->Integer() > 1'000'000)
        throw std::runtime_error(fmt::format("{} wants a whole number from 0 to 1000000, got {}",
                                             kKeys[key], value->Dump()));
    return static_cast<int>(value->Integer());
}

bool Flag(const Fields& fields, Key key, bool fallback) {
    const Json* value = fields.Get(key);
    if (!value) return fallback;
    if (!value->IsBoolean())
        throw std::runtime_error(
            fmt::format("{} wants true or false, got {}", kKeys[key], value->Dump()));
    return value->Boolean();
}

// A view of the entry's text, which lives as long as the parsed table.
std::string_view Word(const Fields& fields, Key key) {
    const Json* value = fields.Get(key);
    if (!value) throw std::runtime_error(fmt::format("{} is missing", kKeys[key]));
    // There is no fallback for text: an empty one is refused just like a value of another kind.
    if (!value->IsString() || value->Text().empty())
        throw std::runtime_error(fmt::format("{} wants a text, got {}", kKeys[key], value->Dump()));
    return value->Text();
}

// Throws at the first problem, so an entry with several reports one at a time.
std::shared_ptr<game::MarketItem> ReadItem(const Json& entry, const Fields& fields,
                                           game::MarketCategory category) {
    if (!entry.IsObject()) throw std::runtime_error("an entry wants an object");
    // Without this a misspelt key would leave its field on the fallback unnoticed: "prize" for
    // "price" would give a price of 0.
    if (fields.unknown)
        throw std::runtime_error(fmt::format("unknown key {}", fields.unknown->first));
    auto item = std::make_shared<game::MarketItem>();
    item->marketCategory = category;
    // Checked here because WholeNumber would turn an absent index into 0, and a second such entry
    // would then be refused as a duplicate. Order has no such rule, so items may share 0.
    if (!fields.Get(kIndex)) throw std::runtime_error("index is missing");
    item->index = WholeNumber(fields, kIndex, 0);
    item->order = WholeNumber(fields, kOrder, 0);
    const std::string_view type = Word(fields, kType);
    const auto parsed = engine::EnumParse<game::MarketItemType>(type);
    if (!parsed) throw std::runtime_error(fmt::format("type {} is no kind of market item", type));
    item->itemType = *parsed;
    item->price = WholeNumber(fields, kPrice, 0);
    item->requiredLevel = WholeNumber(fields, kRequiredLevel, 0);
    item->_isUnlocked = Flag(fields, kUnlocked, false);
    item->_isEquipt = Flag(fields, kEquipped, false);
    item->isEquippable = Flag(fields, kEquippable, false);
    item->payWithAd = Flag(fields, kPayWithAd, false);
    item->selfUnequip = Flag(fields, kSelfUnequip, false);
    // The other flags default to false; this one is true unless the entry says otherwise.
    item->isActive = Flag(fields, kActive, true);
    if (fields.Get(kIcon)) item->marketIcon = Word(fields, kIcon);
    return item;
}

// The enumerator's name is also the file's name, so renaming one means renaming the other.
std::string TablePath(game::MarketCategory category) {
    return fmt::format("{}/Market/{}.json", SPARECHANGE_DATA_DIR, engine::EnumName(category));
}

// Made for every item at every start: concatenated in one allocation, not formatted.
std::string AssetPath(game::MarketCategory category, std::string_view name) {
    // Nothing is put between folder and category, so ItemFolder has to end with its own slash; the
    // 1 in the reserve is the slash before the name.
    const std::string_view folder = game::InGameMarket::ItemFolder;
    const std::string_view kind = engine::EnumName(category);
    std::string path;
    path.reserve(folder.size() + kind.size() + 1 + name.size());
    path.append(folder).append(kind).append("/").append(name);
    return path;
}

}  // namespace

MarketCatalogue ParseMarketCatalogue(std::string_view json, game::MarketCategory category) {
    MarketCatalogue catalogue;
    const std::optional<Json> root = Json::Parse(json);
    // Unparsable text, a root that is no object and absent items all end as null here, giving one
    // error and no items. The pointer and the names gathered below look into root, which therefore
    // has to live until the loop is done.
    const Json* items = root && root->IsObject() ? root->Find("items") : nullptr;
    if (!items || !items->IsArray()) {
        catalogue.errors.push_back("the table wants an object with an array of items");
        return catalogue;
    }
    const Json* named = root->Find("category");
    const bool hasName = named && named->IsString();
    const std::string_view tableCategory = hasName ? std::string_view(named->Text()) : "none";
    // A mismatch is reported but the entries are still read, and they get the category passed in,
    // not the one the table names.
    if (!hasName || tableCategory != engine::EnumName(category))
        catalogue.errors.push_back(fmt::format("the table names category {}, not {}", tableCategory,
                                               engine::EnumName(category)));
    // Names and indexes taken so far; a table holds a few dozen, so a search is cheaper than a
    // tree.
    std::vector<std::string_view> names;
    std::vector<int> indexes;
    names.reserve(items->Items().size());
    indexes.reserve(items->Items().size());
    catalogue.items.reserve(items->Items().size());
    int position = 0;
    for (const Json& entry : items->Items()) {
        // Counted before anything can throw, so errors give the entry's place in the table from 1,
        // refused entries included.
        ++position;
        try {
            const Fields fields(entry);
            const std::string_view name = Word(fields, kName);
            auto item = ReadItem(entry, fields, category);
            // Compared only after ReadItem succeeds, so a broken entry does not take its name from
            // a later good one. Of two good entries the first stays.
            if (std::ranges::find(names, name) != names.end())
                throw std::runtime_error("another item has the same name");
            names.push_back(name);
            if (std::ranges::find(indexes, item->index) != indexes.end())
                throw std::runtime_error(
                    fmt::format("another item has the same index {}", item->index));
            indexes.push_back(item->index);
            // The name is copied into the catalogue's own string, since the view ends with root.
            // The index was noted above because item is empty after the move.
            catalogue.items.emplace_back(name, std::move(item));
        } catch (const std::exception& e) {
            // Looked up afresh because the name itself may be what is wrong. A second entry with
            // price -5 reads "item 2", its name, then "price wants a whole number from 0 to
            // 1000000, got -5".
            const Json* name = entry.IsObject() ? entry.Find("name") : nullptr;
            const std::string label = name ? name->Dump() : "";
            catalogue.errors.push_back(fmt::format("item {} {}: {}", position, label, e.what()));
        }
    }
    return catalogue;
}

void RegisterMarketItems() {
    for (game::MarketCategory category : kCategories) {
        const std::string path = TablePath(category);
        const std::optional<std::string> text = engine::ReadTextFile(path);
        if (!text) {
            engine::Log::Error("Market items of {} couldn't be read from {}",
                               engine::EnumName(category), path);
            // An unreadable table costs only its own category.
            continue;
        }
        MarketCatalogue catalogue = ParseMarketCatalogue(*text, category);
        for (const std::string& error : catalogue.errors)
            engine::Log::Error("Market items in {}: {}", path, error);
        for (auto& [name, item] : catalogue.items) {
            // Has to come before the item is moved into the resources below.
            if (!item->marketIcon.empty())
                engine::Resources::RegisterAsset(item->marketIcon,
                                                 std::make_shared<engine::Sprite>());
            engine::Resources::RegisterAsset(AssetPath(category, name), std::move(item));
        }
    }
}

std::shared_ptr<game::MarketItem> MarketItemAsset(game::MarketCategory category,
                                                  std::string_view name) {
    const std::string path = AssetPath(category, name);
    if (auto found = engine::Resources::LoadAsset<game::MarketItem>(path)) return found.value;
    RegisterMarketItems();
    if (auto found = engine::Resources::LoadAsset<game::MarketItem>(path)) return found.value;
    engine::Log::Error("No market item {}", path);
    return nullptr;
}

std::vector<std::shared_ptr<game::MarketItem>> MarketItemAssets(game::MarketCategory category) {
    const std::string folder =
        fmt::format("{}{}/", game::InGameMarket::ItemFolder, engine::EnumName(category));
    auto assets = engine::Resources::LoadAllAssets<game::MarketItem>(folder);
    // An empty result counts as not registered yet, so a category without items has the tables
    // read again on each call.
    if (assets.empty()) {
        RegisterMarketItems();
        assets = engine::Resources::LoadAllAssets<game::MarketItem>(folder);
    }
    std::vector<std::shared_ptr<game::MarketItem>> items;
    for (auto& asset : assets) items.push_back(std::move(asset.value));
    return items;
}

}  // namespace content
