#include "engine/scene/FindObjects.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/DeviceServices.h"
#include "game/services/Ads.h"
#include "game/services/Analytics.h"
#include "game/services/PallaxInitializer.h"
#include "game/services/QVRemoteConfig.h"
#include "game/shell/GameLoop.h"
#include "tests/shell/ShellRun.h"
#include "tests/support/EngineFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using game::EventName;
using game::GameLoop;

// The shipped game, run after run over one saved game, on a device whose services answer by
// themselves.
class RestartTest : public shell_tests::GameRun {
protected:
    void StartOnDevice() {
        Start();
        engine::UseDeviceServices({});
    }
    static int SentTimes(const std::string& text) {
        const auto& sent = engine::AnalyticsService::Current().DesignEvents();
        return static_cast<int>(std::count_if(
            sent.begin(), sent.end(), [&](const auto& event) { return event.key == text; }));
    }

    shell_tests::LevelBeginWatch watch;
    testing_support::BusRecorder bus{{EventName::ConfigFetched}};
};

TEST_F(RestartTest, EachNewPlayerBringsUpTheServicesTheBusAndTheSavedGameAgain) {
    int savedDiamonds = 0;
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        Stop();  // the previous run's player ends
        bus.Clear();
        StartOnDevice();

        // The saved game carried over and the bus delivers: the level after the one played.
        ASSERT_TRUE(PlayToLevelBegin(watch));
        EXPECT_EQ(watch.Begins().back().level, run);
        EXPECT_EQ(GameLoop::Diamond(), savedDiamonds);

        // The services come up again, each once, with none removing itself as a second one.
        ASSERT_TRUE(RunUntil([] { return game::PallaxInitializer::IsInitialized(); }));
        ASSERT_TRUE(RunUntil([&] { return bus.Count(EventName::ConfigFetched) > 0; }));
        RunFor(1.0f);
        EXPECT_EQ(bus.Count(EventName::ConfigFetched), 1);
        EXPECT_NE(engine::FindObjectOfType<game::Ads>(), nullptr);
        EXPECT_NE(engine::FindObjectOfType<game::Analytics>(), nullptr);
        EXPECT_NE(engine::FindObjectOfType<game::QVRemoteConfig>(), nullptr);

        std::vector<bool> outcomes;
        game::Ads::ShowRewardedAd("Energy", "", [&](bool claimed) { outcomes.push_back(claimed); });
        ASSERT_TRUE(RunUntil([&] { return !outcomes.empty(); }));
        EXPECT_EQ(outcomes, std::vector<bool>{true});
        EXPECT_EQ(SentTimes("SpecialOffers:Clicked:" + std::to_string(run) + ":Energy"), 1);

        GameLoop::AddDiamond(10, false);
        GameLoop::LevelEnd();
        // With the level-end reward, stored at the level end though the run stops at once.
        savedDiamonds = GameLoop::Diamond();
        EXPECT_GE(savedDiamonds, 10 * run);
        EXPECT_EQ(SentTimes("InGame:Levels:Completed:" + std::to_string(run)), 1);
    }
}

}  // namespace
