/*
 * Reads the publisher's JSON settings into a configuration object, converts that object to and
 * from its plain copy, and logs it. Two tables pair each setting's name with a pointer to its
 * member and drive both parsing and logging. The flag table also drives the conversions, while the
 * texts are copied as one base struct. Load hands the file's text to Parse, which gives a complete
 * object or nothing. A new setting needs a table row besides its field, or the file cannot set it.
 */
#include "game/services/PallaxConfigObject.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/TextFile.h"
#include "engine/services/Secret.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

namespace game {
namespace {

using Config = PallaxConfigObject;

// The member pointer names a field without tying it to an object, so one row serves any
// configuration.
struct TextSetting {
    std::string_view name;
    std::string PallaxConfigTexts::*member;
};
struct FlagSetting {
    std::string_view name;
    PallaxRemoteConfigBool Config::*member;
    std::optional<bool> PallaxConfig::*mirror;
};

// The member's own spelling becomes the JSON name, so renaming a field changes what the file must
// contain. Flags too are read under this name, consent_debugMode for instance, and not under their
// holder's Key, consent_debug_mode.
#define TEXT(field) \
    { #field, &PallaxConfigTexts::field }
// A flag's name, its place in the configuration and in the plain copy.
#define FLAG(field) \
    { #field, &Config::field, &PallaxConfig::field }

// The size must equal the number of rows. Too many rows do not compile, but too few leave rows
// with a null member pointer, which LogSettings would then follow.
constexpr std::array<TextSetting, 30> kTexts{{
    TEXT(consent_settingsIdAndroid),
    TEXT(consent_settingsIdIos),
    TEXT(attribution_devKey),
    TEXT(attribution_iosAppId),
    TEXT(attribution2_appTokenAndroid),
    TEXT(attribution2_appTokenIos),
    TEXT(mediation_sdkKey),
    TEXT(mediation_adUnitAndroidRewarded),
    TEXT(mediation_adUnitAndroidInterstitial),
    TEXT(mediation_adUnitAndroidBanner),
    TEXT(mediation_adUnitIosRewarded),
    TEXT(mediation_adUnitIosInterstitial),
    TEXT(mediation_adUnitIosBanner),
    TEXT(mediation2_appIdAndroid),
    TEXT(mediation2_appIdIos),
    TEXT(analytics_gameKeyAndroid),
    TEXT(analytics_secretKeyAndroid),
    TEXT(analytics_gameKeyIos),
    TEXT(analytics_secretKeyIos),
    TEXT(cloudAnalytics_appIdAndroid),
    TEXT(cloudAnalytics_apiKeyAndroid),
    TEXT(cloudAnalytics_appIdIos),
    TEXT(cloudAnalytics_apiKeyIos),
    TEXT(cloudAnalytics_projectId),
    TEXT(cloudAnalytics_storageBucket),
    TEXT(social_appIdAndroid),
    TEXT(social_clientTokenAndroid),
    TEXT(social_appIdIos),
    TEXT(social_clientTokenIos),
    TEXT(social_displayName),
}};

constexpr std::array<FlagSetting, 4> kFlags{{
    FLAG(consent_debugMode),
    FLAG(attribution_getConversionData),
    FLAG(attribution_debugMode),
    FLAG(attribution2_debugMode),
}};

#undef TEXT
#undef FLAG

template <class Table>
auto Find(const Table& table, std::string_view name) {
    for (const auto& setting : table)
        if (setting.name == name) return &setting;
    // The cast gives both returns the same pointer type, which the deduced return type requires.
    return static_cast<decltype(&table[0])>(nullptr);
}

// Throws on a value of the wrong type, without converting it: the number 5 is refused for a text.
// Parse catches this and discards the whole object.
void Apply(Config& config, std::string_view name, const engine::JsonValue& value) {
    if (const TextSetting* text = Find(kTexts, name)) {
        if (!value.IsString()) throw std::invalid_argument(std::string(name) + " must be a string");
        config.*(text->member) = value.Text();
    } else if (const FlagSetting* flag = Find(kFlags, name)) {
        if (!value.IsBoolean())
            throw std::invalid_argument(std::string(name) + " must be true or false");
        (config.*(flag->member)).Value = value.Boolean();
    } else {
        engine::Log::Warning("PallaxConfigObject: unknown setting '{}' ignored", name);
    }
}

}  // namespace

std::optional<PallaxConfigObject> PallaxConfigObject::Parse(std::string_view json) {
    std::size_t stoppedAt = 0;
    const std::optional<engine::JsonValue> root = engine::JsonValue::Parse(json, &stoppedAt);
    if (!root) {
        // Only where it stopped: the text there may be a key.
        engine::Log::Error(
            "PallaxConfigObject: publisher configuration is not valid JSON (byte {})",
            stoppedAt + 1);
        return std::nullopt;
    }
    try {
        if (!root->IsObject()) throw std::invalid_argument("the settings must be a JSON object");
        // A name given twice takes its last value; settings are applied in name order.
        std::vector<const engine::JsonValue::Member*> settings;
        for (const auto& member : root->Members()) settings.push_back(&member);
        // The sort must be stable: equal names have to keep their order for the loop below to find
        // the last one given.
        std::ranges::stable_sort(settings, {}, [](const auto* member) { return member->first; });
        PallaxConfigObject config;
        // An entry is applied only if the next one has another name. Given a=1, b=2, a=3, the
        // sorted order is a=1, a=3, b=2; the first is skipped and the other two are applied. A
        // skipped duplicate is not checked for its type either.
        for (std::size_t i = 0; i < settings.size(); ++i)
            if (i + 1 == settings.size() || settings[i + 1]->first != settings[i]->first)
                Apply(config, settings[i]->first, settings[i]->second);
        return config;
    } catch (const std::exception& e) {
        engine::Log::Error("PallaxConfigObject: publisher configuration not usable: {}", e.what());
        return std::nullopt;
    }
}

std::optional<PallaxConfigObject> PallaxConfigObject::Load(const std::string& path) {
    const std::optional<std::string> text = engine::ReadTextFile(path);
    if (!text) {
        engine::Log::Error("PallaxConfigObject: cannot open publisher configuration '{}'", path);
        return std::nullopt;
    }
    return Parse(*text);
}

PallaxConfig PallaxConfigObject::ToPallaxConfig() const {
    PallaxConfig config;
    // Copies just the shared base, all the texts at once; the flags have different types on the
    // two sides and are copied one by one below.
    static_cast<PallaxConfigTexts&>(config) = *this;
    for (const FlagSetting& setting : kFlags)
        config.*setting.mirror = (this->*setting.member).Value;
    return config;
}

// An empty text overwrites the present one, whereas an unset flag leaves the present value alone.
void PallaxConfigObject::FromPallaxConfig(const PallaxConfig& config) {
    static_cast<PallaxConfigTexts&>(*this) = config;
    for (const FlagSetting& setting : kFlags)
        if (const std::optional<bool>& flag = config.*setting.mirror)
            (this->*setting.member).Value = *flag;
}

// Assigning a fresh object also restores the flags' keys, not only their values.
void PallaxConfigObject::Clear() {
    *this = PallaxConfigObject{};
}

void PallaxConfigObject::LogSettings(std::string_view owner) const {
    // Texts are masked because identifiers and secret keys share this table; flags are logged as
    // they are.
    for (const TextSetting& setting : kTexts)
        engine::Log::Info("{}.{}: {}", owner, setting.name,
                          engine::MaskSecret(this->*setting.member));
    for (const FlagSetting& setting : kFlags)
        engine::Log::Info("{}.{}: {}", owner, setting.name, (this->*setting.member).Value);
}

}  // namespace game
