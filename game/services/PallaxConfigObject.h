#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game {

// A setting that remote configuration could replace: its key and its value.
class APallaxRemoteConfig {
public:
    explicit APallaxRemoteConfig(std::string key) : Key(std::move(key)) {}
    virtual ~APallaxRemoteConfig() = default;
    APallaxRemoteConfig(const APallaxRemoteConfig&) = default;
    APallaxRemoteConfig& operator=(const APallaxRemoteConfig&) = default;
    std::string Key;
};

template <class T>
class PallaxRemoteConfigValue : public APallaxRemoteConfig {
public:
    PallaxRemoteConfigValue(std::string key, T value)
        : APallaxRemoteConfig(std::move(key)), Value(std::move(value)) {}
    T Value;
};

using PallaxRemoteConfigBool = PallaxRemoteConfigValue<bool>;
using PallaxRemoteConfigInteger = PallaxRemoteConfigValue<int>;
using PallaxRemoteConfigLong = PallaxRemoteConfigValue<long long>;
using PallaxRemoteConfigString = PallaxRemoteConfigValue<std::string>;

// The configuration's identifiers and keys, the same in the asset and in its plain copy.
struct PallaxConfigTexts {
    // Consent management.
    std::string consent_settingsIdAndroid;
    std::string consent_settingsIdIos;
    // Attribution.
    std::string attribution_devKey;
    std::string attribution_iosAppId;
    // Second attribution service.
    std::string attribution2_appTokenAndroid;
    std::string attribution2_appTokenIos;
    // Mediation.
    std::string mediation_sdkKey;
    std::string mediation_adUnitAndroidRewarded;
    std::string mediation_adUnitAndroidInterstitial;
    std::string mediation_adUnitAndroidBanner;
    std::string mediation_adUnitIosRewarded;
    std::string mediation_adUnitIosInterstitial;
    std::string mediation_adUnitIosBanner;
    // Second mediation service.
    std::string mediation2_appIdAndroid;
    std::string mediation2_appIdIos;
    // Analytics.
    std::string analytics_gameKeyAndroid;
    std::string analytics_secretKeyAndroid;
    std::string analytics_gameKeyIos;
    std::string analytics_secretKeyIos;
    // Cloud analytics.
    std::string cloudAnalytics_appIdAndroid;
    std::string cloudAnalytics_apiKeyAndroid;
    std::string cloudAnalytics_appIdIos;
    std::string cloudAnalytics_apiKeyIos;
    std::string cloudAnalytics_projectId;
    std::string cloudAnalytics_storageBucket;
    // Social.
    std::string social_appIdAndroid;
    std::string social_clientTokenAndroid;
    std::string social_appIdIos;
    std::string social_clientTokenIos;
    std::string social_displayName;

    bool operator==(const PallaxConfigTexts&) const = default;
};

// A plain copy of the configuration's settings for tooling; a flag left unset means "not given".
struct PallaxConfig : PallaxConfigTexts {
    std::optional<bool> consent_debugMode;
    std::optional<bool> attribution_getConversionData;
    std::optional<bool> attribution_debugMode;
    std::optional<bool> attribution2_debugMode;

    bool operator==(const PallaxConfig&) const = default;
};

// The publisher's configuration: identifiers, keys and flags of the outside services, read
// from the publisher configuration file at start-up.
class PallaxConfigObject : public PallaxConfigTexts {
public:
    // The consent and attribution services' flags, as holders remote configuration could fill.
    PallaxRemoteConfigBool consent_debugMode{"consent_debug_mode", false};
    PallaxRemoteConfigBool attribution_getConversionData{"attribution_get_conversion_data", true};
    PallaxRemoteConfigBool attribution_debugMode{"attribution_debug_mode", false};
    PallaxRemoteConfigBool attribution2_debugMode{"attribution2_debug_mode", false};

    // Reads the publisher configuration file. Unknown settings are reported and ignored;
    // a file that cannot be read, or a setting of the wrong type, gives nothing (with an error
    // logged) so the services run unconfigured rather than half-configured.
    static std::optional<PallaxConfigObject> Load(const std::string& path);
    static std::optional<PallaxConfigObject> Parse(std::string_view json);
    // Conversions for tooling; nothing calls them at run time.
    PallaxConfig ToPallaxConfig() const;
    // Takes every text, and every flag that is set.
    void FromPallaxConfig(const PallaxConfig& config);
    // Every text empty, every flag back to its default.
    void Clear();
    // Logs every setting, keys and identifiers masked.
    void LogSettings(std::string_view owner) const;
};

}  // namespace game
