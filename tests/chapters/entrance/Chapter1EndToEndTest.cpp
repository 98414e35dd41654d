#include "bot/ScriptedPlayer.h"
#include "content/chapters/entrance/Chapter1Scene.h"
#include "engine/save/PrefsStore.h"
#include "game/economy/BegController.h"
#include "game/meta/MetaSceneController.h"
#include "tests/shell/ShellRun.h"
#include "tests/support/EngineFixture.h"

#include <set>
#include <string>

namespace {

using game::EventName;

// A new player's first session, played by the scripted player from the splash.
class Chapter1EndToEndTest : public shell_tests::GameRun {
protected:
    // Plays until the level after chapter one begins, at most that many seconds of game time.
    bool PlayThroughChapterOne(bot::ScriptedPlayer& hand, float seconds) {
        for (float t = 0; t < seconds && watch.Begins().size() < 2; t += kDt) {
            hand.BeforeFrame();
            Step();
        }
        return watch.Begins().size() >= 2;
    }

    shell_tests::LevelBeginWatch watch;
    testing_support::BusRecorder bus{{EventName::BodyGuardNoAnim, EventName::BodyGuardYesAnim,
                                      EventName::CardTaskActivated, EventName::LevelEnd,
                                      EventName::UIFade, EventName::MoneyMerged,
                                      EventName::EnterMetaHouse}};
};

TEST_F(Chapter1EndToEndTest, AFreshProfileGoesFromTheSplashThroughChapterOneToLevelTwo) {
    Start();
    bot::ScriptedPlayer hand({.seed = 1});
    ASSERT_TRUE(PlayThroughChapterOne(hand, 900.0f))
        << bus.Count(EventName::CardTaskActivated) << " cards paid";

    EXPECT_EQ(watch.Begins().front(),
              (shell_tests::LevelBeginWatch::Begin{1, "Level01_RestaurantEntrance"}));
    EXPECT_EQ(watch.Begins().back(),
              (shell_tests::LevelBeginWatch::Begin{2, "Level02_Restaurant"}));
    EXPECT_EQ(bus.Count(EventName::BodyGuardNoAnim), 1);  // the refusal
    std::set<std::string> paid;
    for (const auto& raise : bus.Raises())
        if (raise.name == EventName::CardTaskActivated) {
            EXPECT_TRUE(paid.insert(raise.payload.As<std::string>()).second);
        }
    EXPECT_EQ(static_cast<int>(paid.size()), content::kChapter1RequiredCards);
    EXPECT_GT(bus.Count(EventName::MoneyMerged), 0);
    EXPECT_EQ(bus.Count(EventName::LevelEnd), 1);
    // The success screen's Next is tapped during the outro: the meta house comes in its place,
    // and level 2 follows it.
    EXPECT_EQ(bus.Count(EventName::EnterMetaHouse), 1);
    EXPECT_LE(bus.Count(EventName::BodyGuardYesAnim), 1);
    EXPECT_FALSE(game::MetaSceneController::WasInMetaHouse());
    EXPECT_EQ(engine::PrefsStore::GetInt("CurrentLevel", 1), 2);
    EXPECT_GT(hand.counts().cardDrops, 0);
}

// Told to, the scripted player spends chapter one's diamonds in the house before it goes on.
TEST_F(Chapter1EndToEndTest, InTheHouseItUpgradesWhatItCanPayForAndUsesAnObject) {
    Start();
    bot::ScriptedPlayer hand({.seed = 2, .house = bot::HousePlan::Upgrade});
    ASSERT_TRUE(PlayThroughChapterOne(hand, 900.0f));
    EXPECT_EQ(watch.Begins().back(),
              (shell_tests::LevelBeginWatch::Begin{2, "Level02_Restaurant"}));
    EXPECT_EQ(bus.Count(EventName::EnterMetaHouse), 1);
    EXPECT_GE(hand.houseCounts().upgrades, 1);
    EXPECT_EQ(hand.houseCounts().uses, 1);
    EXPECT_EQ(engine::PrefsStore::GetInt("MetaItemIndex_Bed", 0), 2);  // with two quest prizes
}

}  // namespace
