/*
 * Turns the achievements' JSON table into a daily and a weekly pool, together with a list of what
 * was wrong in it. ReadEntry checks one entry and throws at its first problem; ReadPool catches
 * that for each entry, so a bad one costs only itself and a line in the errors.
 * ParseAchievementPools works on text alone, and LoadAchievementPools puts the file, the log and
 * the once-only reading around it.
 */
#include "content/meta/AchievementPools.h"

#include "engine/core/EnumName.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/TextFile.h"

#include <fmt/format.h>

#include <array>
#include <optional>
#include <set>
#include <stdexcept>

namespace content {
namespace {

using Json = engine::JsonValue;

// Index, type and target are required. Tier and prize may be left out, and the achievement then
// keeps its defaults for them.
game::Achievement ReadEntry(const Json& entry) {
    static constexpr std::array<std::string_view, 5> kKeys{"index", "type", "target", "tier",
                                                           "prize"};
    if (!entry.IsObject()) throw std::runtime_error("an entry wants an object");
    std::array<const Json*, kKeys.size()> fields;
    // Pick fills the fields in the order of kKeys, so the names unpacked below have to stand in
    // that same order. A key outside the list is refused, so a misspelt optional one is reported
    // and not quietly ignored.
    if (const Json::Member* unknown = entry.Pick(kKeys, fields))
        throw std::runtime_error(fmt::format("unknown key {}", unknown->first));
    const auto [index, typeName, target, tierName, prize] = fields;
    game::Achievement a;
    if (!index || !index->IsInteger() || index->Integer() < 0 || index->Integer() > 1'000'000)
        throw std::runtime_error("index wants a whole number from 0 to 1000000");
    a._index = static_cast<int>(index->Integer());
    const std::string_view type = typeName && typeName->IsString() ? typeName->Text() : "";
    const auto parsed = engine::EnumParse<game::AchievementType>(type);
    // Unidentified is a name the enum knows and would parse, so it needs a test of its own.
    if (!parsed || *parsed == game::AchievementType::Unidentified)
        throw std::runtime_error(fmt::format("type {} is no kind of achievement", type));
    a._achievementType = *parsed;
    // Written as not above 0, so that a NaN, which fails every comparison, is refused too.
    if (!target || !target->IsNumber() || !(target->Number() > 0.0) || target->Number() > 1e9)
        throw std::runtime_error("target wants a number above 0");
    a._target = static_cast<float>(target->Number());
    if (tierName) {
        const std::string_view tier = tierName->IsString() ? tierName->Text() : "";
        const auto value = engine::EnumParse<game::MoneyValue>(tier);
        if (!value || static_cast<int>(*value) > static_cast<int>(game::MoneyValue::Level12))
            throw std::runtime_error(fmt::format("tier {} is no note tier", tierName->Dump()));
        a.TargetMoneyValue = *value;
    }
    if (prize) {
        if (!prize->IsInteger() || prize->Integer() < 1 || prize->Integer() > 10'000)
            throw std::runtime_error("prize wants a whole number from 1 to 10000");
        a._prizeOverride = static_cast<int>(prize->Integer());
    }
    return a;
}

void ReadPool(const Json& root, const char* name, std::vector<game::Achievement>& pool,
              std::vector<std::string>& errors) {
    const Json* entries = root.Find(name);
    if (!entries || !entries->IsArray()) {
        errors.push_back(fmt::format("{} wants an array of entries", name));
        return;
    }
    // Made anew for each pool, so a daily and a weekly entry may share an index.
    std::set<int> indexes;
    int position = 0;
    for (const Json& entry : entries->Items()) {
        ++position;
        try {
            game::Achievement a = ReadEntry(entry);
            // Only an entry that read well claims its index. With the indexes 4, 4 and 5 the pool
            // keeps the first and the third, and the error names entry 2.
            if (!indexes.insert(a._index).second)
                throw std::runtime_error(fmt::format("another entry has the index {}", a._index));
            pool.push_back(std::move(a));
        } catch (const std::exception& e) {
            errors.push_back(fmt::format("{} entry {}: {}", name, position, e.what()));
        }
    }
}

}  // namespace

AchievementPools ParseAchievementPools(std::string_view json) {
    AchievementPools pools;
    const std::optional<Json> root = Json::Parse(json);
    if (!root || !root->IsObject()) {
        pools.errors.push_back("the table wants an object");
        return pools;
    }
    if (const Json* prefix = root->Find("dailyPrefix"); prefix && prefix->IsString())
        pools.dailyPrefix = prefix->Text();
    // Weekly keys carry no prefix: an empty daily prefix would let them meet.
    if (pools.dailyPrefix.empty())
        pools.errors.push_back("dailyPrefix wants a text, so daily and weekly keys stay apart");
    ReadPool(*root, "daily", pools.daily, pools.errors);
    ReadPool(*root, "weekly", pools.weekly, pools.errors);
    return pools;
}

AchievementPools LoadAchievementPools() {
    // Read once a process: every scene with the quest panel takes a copy.
    static const AchievementPools shipped = [] {
        const std::string path = SPARECHANGE_DATA_DIR "/Achievements.json";
        const std::optional<std::string> text = engine::ReadTextFile(path);
        // A failed read is kept as well: later calls get the same empty pools without trying the
        // file again.
        if (!text) {
            engine::Log::Error("The achievements couldn't be read from {}", path);
            return AchievementPools{};
        }
        AchievementPools pools = ParseAchievementPools(*text);
        for (const std::string& error : pools.errors)
            engine::Log::Error("Achievements in {}: {}", path, error);
        return pools;
    }();
    return shipped;
}

}  // namespace content
