/*
 * Drives remote values from the analytics service through the config component into the
 * preferences store, and checks what the static getters then return. The usual path is to seed the
 * store and the service, create the component, mark the service ready, step a frame or two and
 * expect a single ConfigFetched on the bus. The store is the shared state between fetch and
 * getters, so a value saved earlier outlives a launch without a fetch. Some tests leave the
 * component out and call the static functions directly, which shows which parts need no scene
 * object.
 */
#include "engine/save/PrefsStore.h"
#include "engine/services/AnalyticsService.h"
#include "game/services/QVRemoteConfig.h"
#include "tests/support/EngineFixture.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

using game::EventName;
using game::QVRemoteConfig;

namespace {

class QVRemoteConfigTest : public testing_support::EngineFixture {
protected:
    engine::AnalyticsService& service() { return engine::AnalyticsService::Current(); }

    // The pointer is filled inside the build callback and dereferenced afterwards, so Build has to
    // run the callback before it returns. The reference is good only while the component lives; a
    // second copy destroys itself, and a test that looks at it later needs an engine::Ref.
    QVRemoteConfig& CreateConfig() {
        QVRemoteConfig* config = nullptr;
        Build([&] {
            auto& object = CreateObject("QV Extensions");
            engine::DontDestroyOnLoad(object);
            config = &object.AddComponent<QVRemoteConfig>();
        });
        return *config;
    }

    // Tests call this after CreateConfig, so the component meets a service that is not ready and
    // has to wait for it. Remote values are set before this call, because the fetch can follow on
    // the very next frame.
    void MakeReady() {
        service().Initialize();
        service().SetRemoteConfigsReady(true);
    }

    testing_support::BusRecorder bus{{EventName::ConfigFetched}};
};

// MakeReady is not called here, so thirty seconds pass with no fetch and each getter falls back to
// its built-in default.
TEST_F(QVRemoteConfigTest, FirstLaunchOfflineReadsDefaultsAndNeverAnnounces) {
    CreateConfig();
    RunFor(30);
    EXPECT_EQ(bus.Count(EventName::ConfigFetched), 0);
    EXPECT_TRUE(QVRemoteConfig::_EnableAutoTap());
    EXPECT_TRUE(QVRemoteConfig::EnableAutoTap());
    EXPECT_TRUE(QVRemoteConfig::EnableTrophies());
    EXPECT_TRUE(QVRemoteConfig::EnableMetaHouse());
    EXPECT_TRUE(QVRemoteConfig::EnableAutoMerge());
    EXPECT_TRUE(QVRemoteConfig::EnableLetter());
    EXPECT_FALSE(QVRemoteConfig::EnableGender());
    EXPECT_TRUE(QVRemoteConfig::EnableLowFPS());
    EXPECT_FALSE(QVRemoteConfig::EnableGridAds());
    EXPECT_TRUE(QVRemoteConfig::EnableWallet());
    EXPECT_FALSE(QVRemoteConfig::EnableBedroom());
    EXPECT_EQ(QVRemoteConfig::DefaultEnergy(), 10);
    // 2147483647 is the largest 32-bit int, a threshold that counting card tasks will not reach in
    // play.
    EXPECT_EQ(QVRemoteConfig::RateUsReqCard(), 2147483647);
    EXPECT_EQ(QVRemoteConfig::AdInterval(), 30);
    EXPECT_TRUE(QVRemoteConfig::EnableAdPanel());
    // Energy counts as enabled because the default of 10 is above zero; the next test stores 0 and
    // sees it switched off.
    EXPECT_TRUE(QVRemoteConfig::EnergyEnabled());
    EXPECT_EQ(QVRemoteConfig::UsableUserEnergy(), 11);  // a new player's energy stat adds 1
    // AdInterval was read a few lines up and its key is still absent: reading a default must not
    // save it as if it had been fetched.
    EXPECT_FALSE(engine::PrefsStore::HasKey("AdInterval"));
}

// No component is created: these getters go straight to the store, so a write shows up on the next
// read.
TEST_F(QVRemoteConfigTest, PropertiesReadTheStoreOnEveryAccess) {
    engine::PrefsStore::SetInt("AdInterval", 12);
    engine::PrefsStore::SetInt("EnableBedroom", 1);
    EXPECT_EQ(QVRemoteConfig::AdInterval(), 12);
    EXPECT_TRUE(QVRemoteConfig::EnableBedroom());
    engine::PrefsStore::SetInt("EnableBedroom", 2);  // only 1 means on
    EXPECT_FALSE(QVRemoteConfig::EnableBedroom());
    engine::PrefsStore::SetInt("DefaultEnergy", 0);
    EXPECT_FALSE(QVRemoteConfig::EnergyEnabled());
    // This setting is stored under another name than its accessor. Changing the key would orphan
    // the thresholds already saved on devices.
    QVRemoteConfig::SetRateUsReqCard(3);
    EXPECT_EQ(engine::PrefsStore::GetInt("RequestReviewLevel"), 3);
}

// One row of the parsing table. The two keys are separate because two settings are fetched under
// one name and saved under another: EnableAutoTap goes to EnableAutoClick, and RateUsReqCard to
// RequestReviewLevel.
struct ParseCase {
    const char* remoteKey;
    const char* storedKey;
    // Left empty, nothing is written before the fetch, so the setting's own default applies when
    // the service has no value.
    std::optional<int> storedBefore;
    const char* remoteText;  // nullptr: the service has no value
    int storedAfter;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ParseCase. The null check is needed because streaming a null char pointer is undefined.
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.remoteKey << " '" << (c.remoteText ? c.remoteText : "<none>") << "' -> "
        << c.storedAfter;
}

class QVRemoteConfigParse : public QVRemoteConfigTest,
                            public ::testing::WithParamInterface<ParseCase> {};

TEST_P(QVRemoteConfigParse, StoresTheParsedRemoteValue) {
    const ParseCase& c = GetParam();
    // Seeding comes before the component exists, so both its creation and its fetch see the saved
    // value.
    if (c.storedBefore) engine::PrefsStore::SetInt(c.storedKey, *c.storedBefore);
    if (c.remoteText) service().SetRemoteValue(c.remoteKey, c.remoteText);
    CreateConfig();
    MakeReady();
    Step(2);
    ASSERT_EQ(bus.Count(EventName::ConfigFetched), 1);
    // The fallback -12345 appears in no row, so a key that was not written cannot pass. Rows
    // without a remote value therefore also prove that the fetch writes the default: EnableWallet
    // with nullptr ends as a stored 1.
    EXPECT_EQ(engine::PrefsStore::GetInt(c.storedKey, -12345), c.storedAfter);
    // An integer that does not parse says so by key; a flag's text has no wrong form.
    const bool unparsed = c.remoteText && *c.remoteText && c.storedAfter == 0 &&
                          std::string_view(c.remoteKey).find("Enable") != 0;
    // Checked in both directions: AdInterval "4.5" stores 0 and must warn, while EnableLetter
    // "yes" stores 0 and must stay quiet. The rule takes a zero result in an integer row as a
    // failed parse, so a new row for a genuine "0" would need its own expectation.
    EXPECT_EQ(log.Contains(engine::LogLevel::Warning, fmt::format("'{}'", c.remoteKey)), unparsed);
}

// Flags become 1 for "true" in any letter case and 0 for other text, with no trimming, so " true"
// is off. Integers may have surrounding whitespace and one sign; 2147483648 is one past the int
// range and gives 0, while -2147483648 still fits. A missing value keeps what was saved, or else
// stores the default. The saved 7 for EnableTrophies becomes 0, since a flag is on only when it
// equals 1.
INSTANTIATE_TEST_SUITE_P(
    Rules, QVRemoteConfigParse,
    ::testing::Values(ParseCase{"EnableGender", "EnableGender", {}, "true", 1},
                      ParseCase{"EnableGender", "EnableGender", {}, "TRUE", 1},
                      ParseCase{"EnableGender", "EnableGender", {}, "tRuE", 1},
                      ParseCase{"EnableLetter", "EnableLetter", {}, "1", 0},
                      ParseCase{"EnableLetter", "EnableLetter", {}, "yes", 0},
                      ParseCase{"EnableLetter", "EnableLetter", {}, " true", 0},
                      ParseCase{"EnableWallet", "EnableWallet", {}, "false", 0},
                      ParseCase{"EnableWallet", "EnableWallet", {}, nullptr, 1},
                      ParseCase{"EnableWallet", "EnableWallet", {}, "", 1},
                      ParseCase{"EnableGridAds", "EnableGridAds", {}, nullptr, 0},
                      ParseCase{"EnableGridAds", "EnableGridAds", 1, nullptr, 1},
                      ParseCase{"EnableTrophies", "EnableTrophies", 7, nullptr, 0},
                      ParseCase{"EnableAutoTap", "EnableAutoClick", {}, "false", 0},
                      ParseCase{"EnableAdPanel", "EnableAdPanel", {}, "False", 0},
                      ParseCase{"AdInterval", "AdInterval", {}, "45", 45},
                      ParseCase{"AdInterval", "AdInterval", {}, "4.5", 0},
                      ParseCase{"AdInterval", "AdInterval", {}, " 45 ", 45},
                      ParseCase{"AdInterval", "AdInterval", {}, "\t45\n", 45},
                      ParseCase{"AdInterval", "AdInterval", {}, "+45", 45},
                      ParseCase{"AdInterval", "AdInterval", {}, "-45", -45},
                      ParseCase{"AdInterval", "AdInterval", {}, "+-45", 0},
                      ParseCase{"AdInterval", "AdInterval", {}, "4 5", 0},
                      ParseCase{"AdInterval", "AdInterval", {}, "abc", 0},
                      ParseCase{"AdInterval", "AdInterval", {}, "0x10", 0},
                      ParseCase{"AdInterval", "AdInterval", {}, nullptr, 30},
                      ParseCase{"AdInterval", "AdInterval", 17, nullptr, 17},
                      ParseCase{"AdInterval", "AdInterval", {}, "2147483647", 2147483647},
                      ParseCase{"DefaultEnergy", "DefaultEnergy", {}, "2147483648", 0},
                      ParseCase{"AdInterval", "AdInterval", {}, "-2147483648", -2147483648},
                      ParseCase{"DefaultEnergy", "DefaultEnergy", {}, "1000", 1000},
                      ParseCase{"RateUsReqCard", "RequestReviewLevel", {}, "2", 2},
                      ParseCase{"RateUsReqCard", "RequestReviewLevel", {}, nullptr, 2147483647}));

// An energy tank beyond any play is refused, remote or saved: the game keeps a value it can use.
TEST_F(QVRemoteConfigTest, DefaultEnergyOutsideItsRangeIsRefusedWithAWarning) {
    // All four parse as ints and fail on range alone. 1001 is one above the 1000 that the table
    // accepts, and -1 is one below zero.
    for (const char* remote : {"2147483647", "-2147483648", "1001", "-1"}) {
        SCOPED_TRACE(remote);
        // 40 differs from the default of 10, so the check below tells a kept value from one reset
        // to the default. It is written again on each pass to keep the passes independent.
        engine::PrefsStore::SetInt("DefaultEnergy", 40);
        service().SetRemoteValue("DefaultEnergy", remote);
        // Cleared on each pass, so the count of exactly one warning belongs to this value.
        log.Clear();
        QVRemoteConfig::ApplyRemoteConfig();
        EXPECT_EQ(QVRemoteConfig::DefaultEnergy(), 40);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "'DefaultEnergy'"));
    }
    // Now the bad value is already in the store and no fetch is involved. The getter itself falls
    // back to 10 and writes that back, so it has to be called before the store is checked.
    engine::PrefsStore::SetInt("DefaultEnergy", std::numeric_limits<int>::max());
    log.Clear();
    EXPECT_EQ(QVRemoteConfig::DefaultEnergy(), 10);
    EXPECT_EQ(engine::PrefsStore::GetInt("DefaultEnergy"), 10);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "'DefaultEnergy'"));
}

// Both start at values the handler must change, true and -1, so a handler that did not run fails
// both expectations. They live outside the fixture because the handler is a plain function named
// as a template argument and cannot capture anything.
bool autoTapWhenAnnounced = true;
int storedAutoClickWhenAnnounced = -1;
// Samples the getter and the store while the event is being delivered. Checking after the step
// would not show whether the values were in place before listeners heard of them.
void RecordAutoTap() {
    autoTapWhenAnnounced = QVRemoteConfig::EnableAutoTap();
    storedAutoClickWhenAnnounced = engine::PrefsStore::GetInt("EnableAutoClick", -1);
}

TEST_F(QVRemoteConfigTest, AutoTapOffIsStoredAndCachedBeforeTheAnnouncement) {
    game::Events::AddEvent(EventName::ConfigFetched, game::Handler::Of<&RecordAutoTap>());
    service().SetRemoteValue("EnableAutoTap", "false");
    CreateConfig();
    // The remote "false" is already waiting in the service, but the default still holds until the
    // service reports ready.
    EXPECT_TRUE(QVRemoteConfig::EnableAutoTap());
    MakeReady();
    Step(2);
    EXPECT_FALSE(autoTapWhenAnnounced);
    EXPECT_EQ(storedAutoClickWhenAnnounced, 0);
    // The handler is a free function with no owner to drop it, so it is removed by naming the same
    // function again.
    game::Events::RemoveEvent(EventName::ConfigFetched, game::Handler::Of<&RecordAutoTap>());
}

// The default is on, so reading off here proves that creation picked up the saved 0. The setter
// must then change the cached flag and the store together, or the two would disagree until the
// next launch.
TEST_F(QVRemoteConfigTest, CreationCachesTheStoredAutoTapFlag) {
    engine::PrefsStore::SetInt("EnableAutoClick", 0);
    CreateConfig();
    EXPECT_FALSE(QVRemoteConfig::EnableAutoTap());
    QVRemoteConfig::Set_EnableAutoTap(true);
    EXPECT_TRUE(QVRemoteConfig::EnableAutoTap());
    EXPECT_EQ(engine::PrefsStore::GetInt("EnableAutoClick"), 1);
}

TEST_F(QVRemoteConfigTest, WaitsForReadinessThenFetchesOncePerProcess) {
    service().SetRemoteValue("AdInterval", "45");
    CreateConfig();
    RunFor(5);
    EXPECT_EQ(bus.Count(EventName::ConfigFetched), 0);
    EXPECT_EQ(QVRemoteConfig::AdInterval(), 30);

    MakeReady();
    Step();
    EXPECT_EQ(bus.Count(EventName::ConfigFetched), 1);
    // The announcement carries no payload; listeners read the new values through the getters.
    EXPECT_TRUE(bus.Last(EventName::ConfigFetched).IsNull());
    EXPECT_EQ(QVRemoteConfig::AdInterval(), 45);

    // A later scene's second copy removes itself on its first frame and fetches nothing.
    service().SetRemoteValue("AdInterval", "60");
    QVRemoteConfig& second = CreateConfig();
    // The plain reference dangles once the second copy is destroyed, whereas the Ref then tests
    // false. The service is still ready and now offers 60, so a second fetch would show up both in
    // the event count and in AdInterval.
    engine::Ref<QVRemoteConfig> secondRef = &second;
    Step(3);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(bus.Count(EventName::ConfigFetched), 1);
    EXPECT_EQ(QVRemoteConfig::AdInterval(), 45);
}

// These lookups ask the service directly, with no component and no readiness. The fallback is for
// a missing key only: "Word" is present but unparsable, so it yields false and 0, not the given
// true and 3. A missing string yields the text "NULL", not an empty string.
TEST_F(QVRemoteConfigTest, RawLookups) {
    service().SetRemoteValue("Flag", "True");
    service().SetRemoteValue("Number", " 12 ");
    service().SetRemoteValue("Word", "hello");
    EXPECT_TRUE(QVRemoteConfig::GetBoolValue("Flag", false));
    EXPECT_FALSE(QVRemoteConfig::GetBoolValue("Word", true));
    EXPECT_TRUE(QVRemoteConfig::GetBoolValue("Missing", true));
    EXPECT_EQ(QVRemoteConfig::GetIntValue("Number", 3), 12);
    EXPECT_EQ(QVRemoteConfig::GetIntValue("Word", 3), 0);
    EXPECT_EQ(QVRemoteConfig::GetIntValue("Missing", 3), 3);
    EXPECT_EQ(QVRemoteConfig::GetStringValue("Word"), "hello");
    EXPECT_EQ(QVRemoteConfig::GetStringValue("Missing"), "NULL");
}

// The file the play command takes to try the game with every feature flag switched on.
TEST_F(QVRemoteConfigTest, TheAllFlagsFileSwitchesEveryFlagOnAndKeepsTheOtherDefaults) {
    // A missing or malformed file makes the parser throw, which fails the test here and not in a
    // later comparison.
    const auto read = [](const char* name) {
        std::ifstream in(std::string(SPARECHANGE_DATA_DIR "/") + name);
        return nlohmann::json::parse(in);
    };
    const nlohmann::json defaults = read("remote_values.json");
    const nlohmann::json allOn = read("remote_values_all_flags.json");
    // Equal sizes, together with the check that each default key is present, mean that the two
    // files hold the same keys.
    EXPECT_EQ(allOn.size(), defaults.size());
    for (const auto& [key, value] : defaults.items()) {
        SCOPED_TRACE(key);
        // This has to stop the test: operator[] on a const json object is undefined for a key that
        // is absent.
        ASSERT_TRUE(allOn.contains(key));
        // Flags are recognised by the strings "true" and "false". A bare JSON boolean would not
        // match and would have to be identical in both files.
        const bool flag = value == "true" || value == "false";
        EXPECT_EQ(allOn[key], flag ? nlohmann::json("true") : value);
    }

    service().SetRemoteValuesFile(SPARECHANGE_DATA_DIR "/remote_values_all_flags.json");
    CreateConfig();
    MakeReady();
    Step(2);
    ASSERT_EQ(bus.Count(EventName::ConfigFetched), 1);
    // EnableGender, EnableGridAds and EnableBedroom are off by default, so these three prove that
    // the file was applied; the other eight would be on without it.
    for (bool on : {QVRemoteConfig::EnableAutoTap(), QVRemoteConfig::EnableTrophies(),
                    QVRemoteConfig::EnableMetaHouse(), QVRemoteConfig::EnableAutoMerge(),
                    QVRemoteConfig::EnableLetter(), QVRemoteConfig::EnableGender(),
                    QVRemoteConfig::EnableLowFPS(), QVRemoteConfig::EnableGridAds(),
                    QVRemoteConfig::EnableWallet(), QVRemoteConfig::EnableBedroom(),
                    QVRemoteConfig::EnableAdPanel()})
        EXPECT_TRUE(on);
    EXPECT_EQ(QVRemoteConfig::DefaultEnergy(), 10);
    EXPECT_EQ(QVRemoteConfig::AdInterval(), 30);
}

}  // namespace
