/*
 * Checks how the publisher settings are loaded, parsed, copied and logged. Parsing yields either a
 * full settings object or nothing, with an error in the log, while an unknown name costs just a
 * warning. The tests read the result together with the fixture's log, since the wording and the
 * number of entries are part of what is promised.
 */
#include "content/services/PublisherLayer.h"
#include "game/services/PallaxConfigObject.h"
#include "tests/support/EngineFixture.h"

namespace {

class PublisherConfigTest : public testing_support::EngineFixture {};

TEST_F(PublisherConfigTest, TheShippedFileHoldsEverySetting) {
    const auto config = content::LoadPublisherConfig();
    ASSERT_TRUE(config);
    // An unknown setting name would log a warning, so zero warnings means that each name in the
    // file is recognised.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    EXPECT_FALSE(config->mediation_sdkKey.empty());
    EXPECT_FALSE(config->mediation_adUnitAndroidRewarded.empty());
    EXPECT_FALSE(config->mediation_adUnitAndroidInterstitial.empty());
    EXPECT_FALSE(config->mediation_adUnitAndroidBanner.empty());
    EXPECT_FALSE(config->attribution_devKey.empty());
    EXPECT_TRUE(config->attribution_getConversionData.Value);
    EXPECT_FALSE(config->attribution_debugMode.Value);
}

// Every setting goes into the plain copy and back; a flag the copy leaves unset keeps the
// asset's own, and clearing brings back the defaults.
TEST_F(PublisherConfigTest, ThePlainCopyCarriesEverySettingBackAndForth) {
    const auto shipped = content::LoadPublisherConfig();
    ASSERT_TRUE(shipped);
    const game::PallaxConfig copy = shipped->ToPallaxConfig();
    EXPECT_EQ(copy.social_displayName, shipped->social_displayName);
    EXPECT_EQ(copy.attribution_getConversionData, true);
    game::PallaxConfigObject asset;
    asset.FromPallaxConfig(copy);
    EXPECT_EQ(asset.ToPallaxConfig(), copy);

    // Flags in the plain copy can be unset, texts cannot: an empty text is a value like any other
    // and overwrites. So debug mode turns true, the conversion flag stays true from the earlier
    // copy, and the key becomes empty.
    game::PallaxConfig partial;
    partial.attribution_debugMode = true;
    asset.FromPallaxConfig(partial);
    EXPECT_TRUE(asset.attribution_debugMode.Value);
    EXPECT_TRUE(asset.attribution_getConversionData.Value) << "unset: kept";
    EXPECT_TRUE(asset.mediation_sdkKey.empty()) << "texts are always taken";

    // Fills the asset again, so that clearing has something to remove.
    asset.FromPallaxConfig(copy);
    asset.Clear();
    EXPECT_EQ(asset.ToPallaxConfig(), game::PallaxConfigObject{}.ToPallaxConfig());
    // Clearing resets a flag's value but must leave the name it is stored under.
    EXPECT_EQ(asset.attribution_debugMode.Key, "attribution_debug_mode");
    EXPECT_TRUE(asset.attribution_getConversionData.Value);
}

TEST_F(PublisherConfigTest, KeysNeverReachTheLogInFull) {
    const auto config = game::PallaxConfigObject::Parse(
        R"({"mediation_sdkKey": "secret-sdk-key-123", "analytics_secretKeyAndroid": "hush-hush-42"})");
    ASSERT_TRUE(config);
    config->LogSettings("PallaxInitializer");
    // A key of 18 characters shows its first four and 14 stars. The one of 12 characters below is
    // starred throughout, since four plain ones would give away a third of it. The length stays
    // visible in both cases.
    EXPECT_TRUE(log.Contains("PallaxInitializer.mediation_sdkKey: secr**************"));
    // A short secret shows nothing of itself.
    EXPECT_TRUE(log.Contains("PallaxInitializer.analytics_secretKeyAndroid: ************"));
    // Nor in the report of a damaged file.
    EXPECT_FALSE(game::PallaxConfigObject::Parse(R"({"mediation_sdkKey": "secret-sdk-key-123)"));
    EXPECT_FALSE(game::PallaxConfigObject::Parse(R"({"hush-hush-42": })"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not valid JSON"));
    for (const auto& entry : log.Entries()) {
        EXPECT_EQ(entry.text.find("secret-sdk-key-123"), std::string::npos);
        EXPECT_EQ(entry.text.find("hush-hush-42"), std::string::npos);
    }
}

TEST_F(PublisherConfigTest, BadFilesAreReportedAndGiveNothing) {
    EXPECT_FALSE(game::PallaxConfigObject::Parse("{ not json"));
    EXPECT_FALSE(game::PallaxConfigObject::Parse(R"({"mediation_sdkKey": 5})"));
    EXPECT_FALSE(game::PallaxConfigObject::Parse(R"({"attribution_debugMode": "yes"})"));
    EXPECT_FALSE(game::PallaxConfigObject::Parse("[]"));
    EXPECT_FALSE(content::LoadPublisherConfig("/nonexistent/publisher.json"));
    // One error for each of the five calls: broken syntax, two wrong types, valid JSON that is not
    // an object, and a file that cannot be read.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 5);
    EXPECT_TRUE(log.Contains("mediation_sdkKey must be a string"));
}

TEST_F(PublisherConfigTest, ANameGivenTwiceTakesItsLastValueAndSettingsApplyInNameOrder) {
    const auto config = game::PallaxConfigObject::Parse(
        R"({"social_displayName": 5, "mediation_sdkKey": "first", "social_displayName": "Last",
            "mediation_sdkKey": "second", "zz_unknown": 1, "aa_unknown": 2})");
    // The first social_displayName is a number and would fail the type check, so success proves
    // that duplicates are settled before any value is checked.
    ASSERT_TRUE(config) << "the value given first is never applied";
    EXPECT_EQ(config->social_displayName, "Last");
    EXPECT_EQ(config->mediation_sdkKey, "second");
    const auto warnings = log.Entries();
    ASSERT_EQ(warnings.size(), 2u);
    // The file names zz_unknown first, but the warnings come in name order.
    EXPECT_NE(warnings[0].text.find("'aa_unknown'"), std::string::npos);
    EXPECT_NE(warnings[1].text.find("'zz_unknown'"), std::string::npos);

    // The last social_displayName is the number 1, which is wrong, and so is the flag. In name
    // order attribution_debugMode comes first and parsing stops there, so the other one is not
    // reported.
    EXPECT_FALSE(game::PallaxConfigObject::Parse(
        R"({"social_displayName": "ok", "social_displayName": 1, "attribution_debugMode": "no"})"));
    EXPECT_TRUE(log.Contains("attribution_debugMode must be true or false"))
        << "the first bad setting in name order";
    EXPECT_FALSE(log.Contains("social_displayName must be a string"));
}

TEST_F(PublisherConfigTest, UnknownSettingsAreReportedAndIgnored) {
    const auto config = game::PallaxConfigObject::Parse(
        R"({"mediation_sdkKye": "typo", "social_displayName": "X"})");
    // A misspelt name does not reject the file: the remaining settings are still applied.
    ASSERT_TRUE(config);
    EXPECT_EQ(config->social_displayName, "X");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "unknown setting 'mediation_sdkKye'"));
}

}  // namespace
