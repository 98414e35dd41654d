#include "content/meta/AchievementPools.h"

#include "engine/core/EnumName.h"
#include "engine/core/Log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace content {
namespace {

using Json = nlohmann::json;

game::Achievement ReadEntry(const Json& entry) {
    static const std::set<std::string> kKeys{"index", "type", "target", "tier", "prize"};
    if (!entry.is_object()) throw std::runtime_error("an entry wants an object");
    for (const auto& [key, value] : entry.items())
        if (!kKeys.contains(key)) throw std::runtime_error(fmt::format("unknown key {}", key));
    game::Achievement a;
    if (!entry.contains("index") || !entry.at("index").is_number_integer() ||
        entry.at("index").get<long long>() < 0 || entry.at("index").get<long long>() > 1'000'000)
        throw std::runtime_error("index wants a whole number from 0 to 1000000");
    a._index = entry.at("index").get<int>();
    const std::string type = entry.value("type", std::string());
    const auto parsed = engine::EnumParse<game::AchievementType>(type);
    if (!parsed || *parsed == game::AchievementType::Unidentified)
        throw std::runtime_error(fmt::format("type {} is no kind of achievement", type));
    a._achievementType = *parsed;
    if (!entry.contains("target") || !entry.at("target").is_number() ||
        !(entry.at("target").get<double>() > 0.0) || entry.at("target").get<double>() > 1e9)
        throw std::runtime_error("target wants a number above 0");
    a._target = entry.at("target").get<float>();
    if (entry.contains("tier")) {
        const std::string tier =
            entry.at("tier").is_string() ? entry.at("tier").get<std::string>() : "";
        const auto value = engine::EnumParse<game::MoneyValue>(tier);
        if (!value || static_cast<int>(*value) > static_cast<int>(game::MoneyValue::Level12))
            throw std::runtime_error(
                fmt::format("tier {} is no note tier", entry.at("tier").dump()));
        a.TargetMoneyValue = *value;
    }
    if (entry.contains("prize")) {
        const Json& prize = entry.at("prize");
        if (!prize.is_number_integer() || prize.get<long long>() < 1 ||
            prize.get<long long>() > 10'000)
            throw std::runtime_error("prize wants a whole number from 1 to 10000");
        a._prizeOverride = prize.get<int>();
    }
    return a;
}

void ReadPool(const Json& root, const char* name, std::vector<game::Achievement>& pool,
              std::vector<std::string>& errors) {
    if (!root.contains(name) || !root.at(name).is_array()) {
        errors.push_back(fmt::format("{} wants an array of entries", name));
        return;
    }
    std::set<int> indexes;
    int position = 0;
    for (const Json& entry : root.at(name)) {
        ++position;
        try {
            game::Achievement a = ReadEntry(entry);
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
    const Json root = Json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        pools.errors.push_back("the table wants an object");
        return pools;
    }
    if (root.contains("dailyPrefix") && root.at("dailyPrefix").is_string())
        pools.dailyPrefix = root.at("dailyPrefix").get<std::string>();
    // Weekly keys carry no prefix: an empty daily prefix would let them meet.
    if (pools.dailyPrefix.empty())
        pools.errors.push_back("dailyPrefix wants a text, so daily and weekly keys stay apart");
    ReadPool(root, "daily", pools.daily, pools.errors);
    ReadPool(root, "weekly", pools.weekly, pools.errors);
    return pools;
}

AchievementPools LoadAchievementPools() {
    const std::string path = SPARECHANGE_DATA_DIR "/Achievements.json";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Error("The achievements couldn't be read from {}", path);
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    AchievementPools pools = ParseAchievementPools(text.str());
    for (const std::string& error : pools.errors)
        engine::Log::Error("Achievements in {}: {}", path, error);
    return pools;
}

}  // namespace content
