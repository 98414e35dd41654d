#include "game/services/PallaxConfigObject.h"

#include "engine/core/Log.h"
#include "engine/services/Secret.h"

#include <nlohmann/json.hpp>

#include <array>
#include <fstream>
#include <sstream>

namespace game {
namespace {

using Config = PallaxConfigObject;

struct TextSetting {
    std::string_view name;
    std::string Config::*member;
};
struct FlagSetting {
    std::string_view name;
    PallaxRemoteConfigBool Config::*member;
};

constexpr std::array<TextSetting, 30> kTexts{{
    {"consent_settingsIdAndroid", &Config::consent_settingsIdAndroid},
    {"consent_settingsIdIos", &Config::consent_settingsIdIos},
    {"attribution_devKey", &Config::attribution_devKey},
    {"attribution_iosAppId", &Config::attribution_iosAppId},
    {"attribution2_appTokenAndroid", &Config::attribution2_appTokenAndroid},
    {"attribution2_appTokenIos", &Config::attribution2_appTokenIos},
    {"mediation_sdkKey", &Config::mediation_sdkKey},
    {"mediation_adUnitAndroidRewarded", &Config::mediation_adUnitAndroidRewarded},
    {"mediation_adUnitAndroidInterstitial", &Config::mediation_adUnitAndroidInterstitial},
    {"mediation_adUnitAndroidBanner", &Config::mediation_adUnitAndroidBanner},
    {"mediation_adUnitIosRewarded", &Config::mediation_adUnitIosRewarded},
    {"mediation_adUnitIosInterstitial", &Config::mediation_adUnitIosInterstitial},
    {"mediation_adUnitIosBanner", &Config::mediation_adUnitIosBanner},
    {"mediation2_appIdAndroid", &Config::mediation2_appIdAndroid},
    {"mediation2_appIdIos", &Config::mediation2_appIdIos},
    {"analytics_gameKeyAndroid", &Config::analytics_gameKeyAndroid},
    {"analytics_secretKeyAndroid", &Config::analytics_secretKeyAndroid},
    {"analytics_gameKeyIos", &Config::analytics_gameKeyIos},
    {"analytics_secretKeyIos", &Config::analytics_secretKeyIos},
    {"cloudAnalytics_appIdAndroid", &Config::cloudAnalytics_appIdAndroid},
    {"cloudAnalytics_apiKeyAndroid", &Config::cloudAnalytics_apiKeyAndroid},
    {"cloudAnalytics_appIdIos", &Config::cloudAnalytics_appIdIos},
    {"cloudAnalytics_apiKeyIos", &Config::cloudAnalytics_apiKeyIos},
    {"cloudAnalytics_projectId", &Config::cloudAnalytics_projectId},
    {"cloudAnalytics_storageBucket", &Config::cloudAnalytics_storageBucket},
    {"social_appIdAndroid", &Config::social_appIdAndroid},
    {"social_clientTokenAndroid", &Config::social_clientTokenAndroid},
    {"social_appIdIos", &Config::social_appIdIos},
    {"social_clientTokenIos", &Config::social_clientTokenIos},
    {"social_displayName", &Config::social_displayName},
}};

constexpr std::array<FlagSetting, 4> kFlags{{
    {"consent_debugMode", &Config::consent_debugMode},
    {"attribution_getConversionData", &Config::attribution_getConversionData},
    {"attribution_debugMode", &Config::attribution_debugMode},
    {"attribution2_debugMode", &Config::attribution2_debugMode},
}};

template <class Table>
auto Find(const Table& table, std::string_view name) {
    for (const auto& setting : table)
        if (setting.name == name) return &setting;
    return static_cast<decltype(&table[0])>(nullptr);
}

void Apply(Config& config, const std::string& name, const nlohmann::json& value) {
    if (const TextSetting* text = Find(kTexts, name)) {
        if (!value.is_string()) throw std::invalid_argument(name + " must be a string");
        config.*(text->member) = value.get<std::string>();
    } else if (const FlagSetting* flag = Find(kFlags, name)) {
        if (!value.is_boolean()) throw std::invalid_argument(name + " must be true or false");
        (config.*(flag->member)).Value = value.get<bool>();
    } else {
        engine::Log::Warning("PallaxConfigObject: unknown setting '{}' ignored", name);
    }
}

}  // namespace

std::optional<PallaxConfigObject> PallaxConfigObject::Parse(std::string_view json) {
    try {
        const nlohmann::json root = nlohmann::json::parse(json);
        if (!root.is_object()) throw std::invalid_argument("the settings must be a JSON object");
        PallaxConfigObject config;
        for (const auto& [name, value] : root.items()) Apply(config, name, value);
        return config;
    } catch (const nlohmann::json::parse_error& e) {
        // The parser's own message quotes the text it stopped at, which may be a key.
        engine::Log::Error(
            "PallaxConfigObject: publisher configuration is not valid JSON (byte {})", e.byte);
        return std::nullopt;
    } catch (const std::exception& e) {
        engine::Log::Error("PallaxConfigObject: publisher configuration not usable: {}", e.what());
        return std::nullopt;
    }
}

std::optional<PallaxConfigObject> PallaxConfigObject::Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        engine::Log::Error("PallaxConfigObject: cannot open publisher configuration '{}'", path);
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}

void PallaxConfigObject::LogSettings(std::string_view owner) const {
    for (const TextSetting& setting : kTexts)
        engine::Log::Info("{}.{}: {}", owner, setting.name,
                          engine::MaskSecret(this->*setting.member));
    for (const FlagSetting& setting : kFlags)
        engine::Log::Info("{}.{}: {}", owner, setting.name, (this->*setting.member).Value);
}

}  // namespace game
