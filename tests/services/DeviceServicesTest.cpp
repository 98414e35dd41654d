/*
 * Runs the publisher layer on the device services, which finish initialisation, remote values and
 * advertisements by themselves as time passes. Each fixture test chooses its options, starts the
 * layer and then runs frames until the awaited result appears or a time limit is reached. The
 * tests cover watched, skipped and unavailable advertisements and remote values from a readable
 * and an unreadable file. A last test checks the command-line flags that fill the same options.
 */
#include "engine/services/AttributionService.h"
#include "engine/services/DeviceServices.h"
#include "tests/services/ServiceLayerFixture.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

using engine::AdFormat;
using game::Ads;
using game::EventName;

namespace {

class DeviceServicesTest : public testing_support::ServiceLayerFixture {
protected:
    // The services are chosen and the consents given before the publisher layer is built, so the
    // layer finds both when it comes up. Options that a test wants to change must therefore be
    // passed in here.
    void StartOnDevice(engine::DeviceServiceOptions options = {}) {
        engine::UseDeviceServices(options);
        consent().SetConsents(AllConsents());
        Build([&] { content::BuildPublisherLayer(content::LoadPublisherConfig()); });
        CreateExtensions();
    }
    // A fixture member, so it is already recording when the test body starts the layer and cannot
    // miss an early fetch.
    testing_support::BusRecorder bus{{EventName::ConfigFetched}};
};

TEST_F(DeviceServicesTest, ComesUpOnItsOwnAndWatchesRewardedAdvertisements) {
    StartOnDevice();
    ASSERT_TRUE(RunUntil([] { return game::PallaxInitializer::IsInitialized(); }, 5));
    ASSERT_TRUE(RunUntil([&] { return bus.Count(EventName::ConfigFetched) == 1; }, 5));
    EXPECT_TRUE(game::QVRemoteConfig::EnableAdPanel());  // from the shipped remote values
    EXPECT_TRUE(mediation().Banner());

    // A list rather than a flag, so the check sees both that the callback ran and how often. A
    // second call would leave two entries and fail the comparison.
    std::vector<bool> outcomes;
    Ads::ShowRewardedAd("Energy", "", [&](bool claimed) { outcomes.push_back(claimed); });
    ASSERT_TRUE(RunUntil([&] { return !outcomes.empty(); }, 10));
    EXPECT_EQ(outcomes, std::vector<bool>{true});
    // The outcome can arrive while the game is still paused for the advertisement, so the time
    // scale is checked only once the pause has ended.
    ASSERT_TRUE(RunUntil([] { return !Ads::GamePause(); }, 5));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(engine::AttributionService::Current().AdRevenues().empty());
}

TEST_F(DeviceServicesTest, AdvertisementsCanBeUnavailableOrSkipped) {
    engine::DeviceServiceOptions options;
    options.ads.watched = false;
    StartOnDevice(options);
    ASSERT_TRUE(RunUntil([] { return game::PallaxInitializer::IsInitialized(); }, 5));
    std::vector<bool> outcomes;
    Ads::ShowRewardedAd("Energy", "", [&](bool claimed) { outcomes.push_back(claimed); });
    ASSERT_TRUE(RunUntil([&] { return !outcomes.empty(); }, 10));
    // A skipped advertisement still answers, with false. An unavailable one, tested below, never
    // calls back.
    EXPECT_EQ(outcomes, std::vector<bool>{false});
}

TEST_F(DeviceServicesTest, RemoteValuesCanComeFromAnotherFile) {
    // One file per process: ctest runs this test alone and within the whole binary at once.
    const std::string path =
        ::testing::TempDir() + "remote_values_test-" + std::to_string(::getpid()) + ".json";
    // The stream is a temporary that closes at the end of this statement, so the whole file is
    // written before the layer starts.
    std::ofstream(path) << R"({"AdInterval": 45, "EnableBedroom": "TRUE"})";
    engine::DeviceServiceOptions options;
    options.remoteValuesFile = path;
    StartOnDevice(options);
    ASSERT_TRUE(RunUntil([&] { return bus.Count(EventName::ConfigFetched) == 1; }, 10));
    // Removed only after the fetch event has been seen, because the file is still needed until
    // then.
    std::remove(path.c_str());
    EXPECT_EQ(game::QVRemoteConfig::AdInterval(), 45);
    EXPECT_TRUE(game::QVRemoteConfig::EnableBedroom());
}

TEST_F(DeviceServicesTest, AnUnreadableRemoteValuesFileKeepsTheStoredValues) {
    // Stored before the start, so it is the value that must survive the failed read.
    engine::PrefsStore::SetInt("AdInterval", 12);
    engine::DeviceServiceOptions options;
    options.remoteValuesFile = "/nonexistent/remote.json";
    StartOnDevice(options);
    // The fetch event is raised even when the file cannot be opened, so code waiting for it is not
    // left hanging.
    ASSERT_TRUE(RunUntil([&] { return bus.Count(EventName::ConfigFetched) == 1; }, 10));
    EXPECT_EQ(game::QVRemoteConfig::AdInterval(), 12);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot open remote values file"));
}

TEST_F(DeviceServicesTest, UnavailableAdvertisementsNeverComplete) {
    engine::DeviceServiceOptions options;
    ASSERT_TRUE(engine::ReadDeviceServiceFlag("--ads=unavailable", options));
    StartOnDevice(options);
    ASSERT_TRUE(RunUntil([] { return game::PallaxInitializer::IsInitialized(); }, 5));
    std::vector<bool> outcomes;
    Ads::ShowRewardedAd("Energy", "", [&](bool claimed) { outcomes.push_back(claimed); });
    // There is no event to wait for when nothing should happen, so a fixed ten seconds are played
    // before checking that no outcome came.
    RunFor(10);
    EXPECT_TRUE(outcomes.empty());
    EXPECT_FALSE(Ads::IsRewardedAdReady());
}

// The result tells whether the flag was recognised: false for a foreign one such as --frames=10,
// and an exception for a known flag with a bad value. The calls share one options object, so each
// flag adds to what earlier ones set.
TEST(DeviceServiceFlags, ReadTheCommandLine) {
    engine::DeviceServiceOptions options;
    EXPECT_TRUE(engine::ReadDeviceServiceFlag("--ads=skipped", options));
    EXPECT_TRUE(options.ads.available);
    EXPECT_FALSE(options.ads.watched);
    EXPECT_TRUE(engine::ReadDeviceServiceFlag("--consent-dialog", options));
    EXPECT_TRUE(options.consentDialog);
    EXPECT_TRUE(engine::ReadDeviceServiceFlag("--remote-values=/tmp/values.json", options));
    EXPECT_EQ(options.remoteValuesFile, "/tmp/values.json");
    EXPECT_FALSE(engine::ReadDeviceServiceFlag("--frames=10", options));
    EXPECT_THROW(engine::ReadDeviceServiceFlag("--ads=sometimes", options), std::invalid_argument);
    EXPECT_THROW(engine::ReadDeviceServiceFlag("--remote-values=", options), std::invalid_argument);
}

}  // namespace
