/*
 * Exercises the game loop's running totals: diamonds, stat points, energy, the day, game speed,
 * clocks and saved statistics. Tests usually play to the start of a level, clear the bus recorder,
 * call GameLoop's static functions, and compare the totals with the events raised and the values
 * in PrefsStore. Saved values or flags that must shape the run are put in place before its first
 * frame. The last test restarts the game to see which values were stored.
 */
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UIRect.h"
#include "game/economy/BegController.h"
#include "game/hud/OtherUI.h"
#include "game/services/QVRemoteConfig.h"
#include "game/shell/GameLoop.h"
#include "tests/shell/HudRun.h"
#include "tests/support/EngineFixture.h"

namespace {

using game::EventName;
using game::GameLoop;
using shell_tests::LevelBeginWatch;
using testing_support::BusRecorder;

// In a level scene of the shell alone (no chapter holds the story flag), after its level began.
class CurrenciesTest : public shell_tests::GameRun {
protected:
    CurrenciesTest() : GameRun([] { return shell_tests::GameWithLevels(1); }) {}

    // Returns nothing because ASSERT_TRUE needs a void function. Tests that must change state
    // between Start and the first frame call the two steps themselves.
    void Play() {
        Start();
        ASSERT_TRUE(PlayToLevelBegin(watch));
    }

    LevelBeginWatch watch;
    // An event has to be listed here for the tests to count it. LATE_UPDATE arrives with every
    // unpaused frame, so checks on the whole list of names must run no frame after Clear.
    BusRecorder bus{{EventName::CoinEarned, EventName::CoinSpent, EventName::CoinCollected,
                     EventName::StatPointEarned, EventName::StatPointSpent, EventName::EnergyEarned,
                     EventName::EnergySpent, EventName::EnergyCollected, EventName::OutOfEnergy,
                     EventName::DayChanged, EventName::LATE_UPDATE}};
};

TEST_F(CurrenciesTest, DiamondsAndStatPointsNeverGoBelowZeroAndAnnounceWhatTheBusSays) {
    Play();
    bus.Clear();
    GameLoop::AddDiamond(30, false);
    // Spending 50 out of 30 stops at 0, and CoinSpent carries the total that is left, not the
    // price.
    GameLoop::SpendDiamond(50, true);
    EXPECT_EQ(GameLoop::Diamond(), 0);
    EXPECT_EQ(bus.Last(EventName::CoinSpent).As<int>(), 0);
    GameLoop::AddDiamond(7, true);
    EXPECT_EQ(bus.Last(EventName::CoinEarned).As<int>(), 7);  // the new total

    GameLoop::AddStatPoint(3, true);
    // Stat point events carry amounts instead: the second gain reports 2 though 5 are held, and
    // spending 9 of those 5 reports 9 while the total stops at 0.
    GameLoop::AddStatPoint(2, true);
    EXPECT_EQ(bus.Last(EventName::StatPointEarned).As<int>(), 2);  // the amount
    GameLoop::SpendStatPoint(9, true);
    EXPECT_EQ(GameLoop::StatPoint(), 0);
    EXPECT_EQ(bus.Last(EventName::StatPointSpent).As<int>(), 9);
    EXPECT_EQ(bus.Count(EventName::CoinEarned), 1);  // the silent add raised nothing
}

TEST_F(CurrenciesTest, CollectedDiamondsSetTheBurstThenAnnounceTheTotalAndTheAmount) {
    Play();
    bus.Clear();
    const glm::vec2 screen(engine::Screen::width(), engine::Screen::height());
    // A quarter of the width and half of the height become the anchor (0.25, 0.5) below. The 45
    // icons asked for are cut to 30.
    GameLoop::CollectDiamond(100, {screen.x / 4, screen.y / 2, 0}, 45, true);
    // The HUD's burst took what the gain set: 30 icons at most, from that screen point.
    const auto icons = shell_tests::LiveChildren("DiamondBurst", "FlyingDiamond");
    ASSERT_EQ(icons.size(), 30u);
    const glm::vec2 anchor = icons.front()->GetComponent<engine::UIRect>()->anchorMin();
    EXPECT_NEAR(anchor.x, 0.25f, 1e-4f);
    EXPECT_NEAR(anchor.y, 0.5f, 1e-4f);
    EXPECT_EQ(bus.Names(), (std::vector{EventName::CoinEarned, EventName::CoinCollected}));
    EXPECT_EQ(bus.Last(EventName::CoinCollected).As<int>(), 100);
    // An icon count of 0 still yields one icon. No frame has run since the first burst, so its 30
    // are still alive and the sum is 31. The unannounced gain counts towards both totals, 100 + 20
    // = 120.
    GameLoop::CollectDiamond(20, {}, 0, false);
    EXPECT_EQ(shell_tests::LiveChildren("DiamondBurst", "FlyingDiamond").size(),
              31u);  // one at least
    EXPECT_EQ(GameLoop::CoinsCollectedInLevel(), 120);
    EXPECT_EQ(GameLoop::Diamond(), 120);

    // Loading the next level clears the count of coins collected in the level.
    GameLoop::LevelEnd();
    GameLoop::LoadLevel();
    ASSERT_TRUE(PlayToLevelBegin(watch));
    EXPECT_EQ(GameLoop::CoinsCollectedInLevel(), 0);
}

TEST_F(CurrenciesTest, EnergyStartsFullRefillsAnEmptyTankAndRunsOut) {
    Play();
    EXPECT_EQ(game::QVRemoteConfig::UsableUserEnergy(), 11);
    // A full tank holds the 11 usable units plus 0.99.
    EXPECT_FLOAT_EQ(GameLoop::Energy(), 11.99f);
    // The energy check of each scene (the splash, the level) reported the tank at the end of its
    // first frame.
    EXPECT_EQ(bus.Count(EventName::EnergySpent), 2);
    bus.Clear();

    GameLoop::SetEnergy(0.0f);
    GameLoop::AddEnergy(0, false);  // nothing to add: no refill
    EXPECT_EQ(GameLoop::Energy(), 0.0f);
    // The extra 0.99 comes with a gain into an empty tank: 0 + 13 gives 13.99, but the following
    // 10 give 23.99, not 24.98.
    GameLoop::AddEnergy(13, true);
    EXPECT_FLOAT_EQ(GameLoop::Energy(), 13.99f);
    EXPECT_FLOAT_EQ(bus.Last(EventName::EnergyEarned).As<float>(), 13.99f);
    GameLoop::AddEnergy(10, false);  // not capped
    EXPECT_FLOAT_EQ(GameLoop::Energy(), 23.99f);

    // 0.8 - 0.5 leaves 0.3 and no alarm. The next 0.5 is more than is left, so the tank stops at 0
    // and raises OutOfEnergy; spending 0.0 from the empty tank raises it again, even with the
    // announcing flag off.
    GameLoop::SetEnergy(0.8f);
    GameLoop::SpendEnergy(0.5f, true);
    EXPECT_NEAR(GameLoop::Energy(), 0.3f, 1e-6f);
    EXPECT_EQ(bus.Count(EventName::OutOfEnergy), 0);
    GameLoop::SpendEnergy(0.5f, true);
    EXPECT_EQ(GameLoop::Energy(), 0.0f);
    EXPECT_EQ(bus.Last(EventName::EnergySpent).As<float>(), 0.0f);
    GameLoop::SpendEnergy(0.0f, false);
    EXPECT_EQ(bus.Count(EventName::OutOfEnergy), 2);  // again on every spend while empty

    bus.Clear();
    // The tank is empty here, so collecting 3 takes the same refill path as AddEnergy and gives
    // 3.99.
    GameLoop::CollectEnergy(3.0f, {1, 2, 3});
    EXPECT_EQ(shell_tests::LiveChildren("EnergyBurst", "FlyingEnergy").size(),
              3u);  // the whole units
    EXPECT_EQ(bus.Names(), (std::vector{EventName::EnergyEarned, EventName::EnergyCollected}));
    EXPECT_FLOAT_EQ(GameLoop::Energy(), 3.99f);
    GameLoop::CollectEnergy(0.5f, {});
    EXPECT_EQ(shell_tests::LiveChildren("EnergyBurst", "FlyingEnergy").size(),
              3u);  // none for half a unit
}

TEST_F(CurrenciesTest, WithEnergySwitchedOffTheTankReadsFullAndTheSavedTankIsKept) {
    // Stored before Play so that the run starts with them. A default energy of 0 is what switches
    // energy off.
    saved.Put("Energy", 4.5f);
    saved.Put("DefaultEnergy", 0);
    Play();
    EXPECT_EQ(GameLoop::Energy(), 100.0f);
    bus.Clear();
    GameLoop::SpendEnergy(250, true);
    GameLoop::AddEnergy(20, true);
    GameLoop::CollectEnergy(5, {});
    EXPECT_EQ(GameLoop::Energy(), 100.0f);
    EXPECT_EQ(bus.Count(EventName::OutOfEnergy), 0);
    EXPECT_EQ(bus.Last(EventName::EnergySpent).As<float>(), 100.0f);
    // Spending and gaining left the stored 4.5 alone, so turning energy back on brings that tank
    // back instead of a full one.
    EXPECT_EQ(engine::PrefsStore::GetFloat("Energy"), 4.5f);

    game::QVRemoteConfig::SetDefaultEnergy(10);
    EXPECT_EQ(GameLoop::Energy(), 4.5f);
}

TEST_F(CurrenciesTest, TheEnergyCheckWaitsForTheStoryToLetGo) {
    Start();
    // Set between Start and the first frame; any later, and the splash scene's check would already
    // have reported.
    game::BegController::SetIsStoryOngoing(true);  // the run's flag, before its first frame
    ASSERT_TRUE(PlayToLevelBegin(watch));
    RunFor(1.0f);
    EXPECT_EQ(bus.Count(EventName::EnergySpent), 0);
    game::BegController::SetIsStoryOngoing(false);
    Step();
    // One report in the whole run, where a run that is not held back gives two.
    EXPECT_EQ(bus.Count(EventName::EnergySpent), 1);
}

TEST_F(CurrenciesTest, TheDayAdvancesAndTheSpeedSwitchesBetweenOneAndThree) {
    Play();
    GameLoop::NextDay();
    EXPECT_EQ(GameLoop::Day(), 2);
    EXPECT_EQ(bus.Last(EventName::DayChanged).As<int>(), 2);

    // In-between scales settle too: 0.5 goes up to 3 and 2.5 goes down to 1, so the turning point
    // lies above 1 and below 2.5.
    for (auto [before, after] : {std::pair{0.5f, 3.0f}, {1.0f, 3.0f}, {2.5f, 1.0f}, {3.0f, 1.0f}}) {
        engine::Time::SetTimeScale(before);
        GameLoop::SetSpeed();
        EXPECT_EQ(engine::Time::timeScale(), after) << "from " << before;
    }
}

TEST_F(CurrenciesTest, ClocksCountUnscaledTimeAndStandStillWhileTheGameIsPaused) {
    Play();
    const float game = GameLoop::GameTime();
    const float total = GameLoop::TotalGameTime();
    bus.Clear();
    engine::Time::SetTimeScale(0.0f);
    RunFor(10.0f);
    EXPECT_EQ(GameLoop::GameTime(), game);
    EXPECT_EQ(GameLoop::TotalGameTime(), total);
    EXPECT_EQ(bus.Count(EventName::LATE_UPDATE), 0);

    engine::Time::SetTimeScale(3.0f);
    // Two real seconds at triple speed add 2 to the clocks, not 6, and the 120 events are 60
    // frames a second. A time scale of 0 is the exception that stops both.
    RunFor(2.0f);
    EXPECT_NEAR(GameLoop::GameTime(), game + 2.0f, 1e-3f);
    EXPECT_NEAR(GameLoop::TotalGameTime(), total + 2.0f, 1e-3f);
    EXPECT_EQ(bus.Count(EventName::LATE_UPDATE), 120);
}

// The saved play time and click count read their keys with the running values as defaults,
// and writing the click count reports it; the player's name and high score keep their defaults.
TEST_F(CurrenciesTest, TheSavedStatisticsAndThePlayersNameReadTheirKeys) {
    Play();
    EXPECT_EQ(GameLoop::PlayerName(), "Mia");
    EXPECT_EQ(GameLoop::HighScore(), 0);
    GameLoop::SetPlayerName("Ada");
    GameLoop::SetHighScore(7);
    EXPECT_EQ(engine::PrefsStore::GetString("PlayerName"), "Ada");
    EXPECT_EQ(engine::PrefsStore::GetInt("HighScore"), 7);

    // With both keys gone the getters must fall back on the running clock and the running click
    // count of 5.
    engine::PrefsStore::DeleteKey("SavedGameTime");
    engine::PrefsStore::DeleteKey("ClickCount");
    GameLoop::SetClickCount(5);
    EXPECT_EQ(GameLoop::_SavedGameTime(), GameLoop::TotalGameTime());
    EXPECT_EQ(GameLoop::_ClickCount(), 5);
    GameLoop::Set_SavedGameTime(123.0f);
    // Writes the stored value alone: the key becomes 9 while the run's own count stays 5.
    GameLoop::Set_ClickCount(9);
    EXPECT_EQ(GameLoop::_SavedGameTime(), 123.0f);
    EXPECT_EQ(engine::PrefsStore::GetInt("ClickCount"), 9);
    EXPECT_EQ(GameLoop::ClickCount(), 5) << "the run's own count";
    EXPECT_TRUE(
        log.Contains(".ANALYTICS_CustomEvent start key: InGame:ClickCountToSpeedUp , value: 9"));
}

TEST_F(CurrenciesTest, ProgressAndPlayTimeSurviveARestart) {
    Play();
    GameLoop::AddDiamond(40, true);
    GameLoop::AddStatPoint(2, true);
    GameLoop::SetEnergy(5.5f);
    GameLoop::NextDay();
    GameLoop::SetClickCount(17);
    RunFor(100.0f);
    GameLoop::LevelEnd();  // saves the clock and the click count
    const float saved100 = engine::PrefsStore::GetFloat("SavedGameTime");
    EXPECT_GE(saved100, 100.0f);
    EXPECT_EQ(engine::PrefsStore::GetInt("ClickCount"), 17);
    RunFor(5.0f);  // played but not saved: no level end, no new game loop
    EXPECT_EQ(engine::PrefsStore::GetFloat("SavedGameTime"), saved100);

    Restart();
    Step();
    // The difference leaves out the frame just played, so what remains is the time carried over
    // from the save. The 5 unsaved seconds are not in it.
    EXPECT_FLOAT_EQ(GameLoop::TotalGameTime() - GameLoop::GameTime(), saved100);
    EXPECT_NEAR(GameLoop::GameTime(), kDt, 1e-6f);
    EXPECT_EQ(engine::PrefsStore::GetInt("ClickCount"), 0);  // this run's taps
    // LevelEnd had already moved the saved progress on from level 1 before the restart.
    EXPECT_EQ(GameLoop::Level(), 2);
    EXPECT_EQ(GameLoop::Diamond(), 40 + game::OtherUI::kRewardPerLevel);  // and level 1's reward
    EXPECT_EQ(GameLoop::StatPoint(), 2);
    EXPECT_EQ(GameLoop::Energy(), 5.5f);
    EXPECT_EQ(GameLoop::Day(), 2);
    ASSERT_TRUE(PlayToLevelBegin(watch));
    EXPECT_GT(GameLoop::TotalGameTime(), saved100);
    EXPECT_EQ(watch.Begins().back().level, 2);
}

}  // namespace
