/*
 * Runs the game's main loop through starts, restarts and scene loads, and checks which level
 * begins, in which scene, and which events are raised. Most tests save preferences, call Start,
 * and step until a LevelBeginWatch sees a level begin; preferences and device values must be in
 * place before the step in which the loop reads them. Level, stage and the list of usable scenes
 * are static in GameLoop and carry over between scenes, while the rule that a level ends, fails or
 * restarts once is renewed with each loaded scene. Smaller builds of three or ten levels make the
 * wrap-around of scenes easy to reach.
 */
#include "engine/core/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/platform/Screen.h"
#include "engine/scene/FindObjects.h"
#include "game/services/QVRemoteConfig.h"
#include "game/shell/GameLoop.h"
#include "tests/shell/ShellRun.h"
#include "tests/support/EngineFixture.h"

#include <numeric>
#include <ostream>

namespace {

using game::EventName;
using game::GameLoop;
using shell_tests::ActiveScene;
using shell_tests::LevelBeginWatch;

class GameLoopTest : public shell_tests::GameRun {};

TEST_F(GameLoopTest, FreshInstallStoresTheVersionAndBeginsLevelOneInTheFirstUsableScene) {
    Start();
    LevelBeginWatch watch;
    ASSERT_TRUE(PlayToLevelBegin(watch));

    EXPECT_EQ(engine::PrefsStore::GetString("LastInstallVersion"),
              engine::Device::applicationVersion());
    EXPECT_EQ(GameLoop::Level(), 1);
    ASSERT_NE(GameLoop::UsableScenes(), nullptr);
    // The nineteen level scenes in their order: splash, house and games excluded.
    std::vector<int> levels(content::kLevelScenes.size());
    // The list holds build indexes, not positions: the level scenes have 1 to 19.
    std::iota(levels.begin(), levels.end(), 1);
    EXPECT_EQ(*GameLoop::UsableScenes(), levels);
    EXPECT_EQ(watch.Begins(),
              (std::vector<LevelBeginWatch::Begin>{{1, "Level01_RestaurantEntrance"}}));
    // GetSceneIndex counts from zero, so level 1 asks for 0.
    EXPECT_EQ(engine::SceneManager::ActiveScene().buildIndex(), GameLoop::GetSceneIndex(0));

    // The persistent services are made once and survive the load.
    const engine::GameObject* extensions = engine::GameObject::Find("QV Extensions");
    ASSERT_NE(extensions, nullptr);
    // A build index of -1 means the object has left the scenes of the build, so loading one does
    // not destroy it.
    EXPECT_EQ(extensions->scene().buildIndex(), -1);
    EXPECT_NE(extensions->GetComponent<game::QVRemoteConfig>(), nullptr);
    EXPECT_TRUE(GameLoop::isExtrasLoaded());
}

// The version saved by the last run, the saved level, and the level expected after the check.
struct VersionCase {
    const char* stored;
    int level;
    int expected;
};

// Lets the test framework name the failing case in words rather than as raw bytes.
std::ostream& operator<<(std::ostream& out, const VersionCase& c) {
    return out << "from " << c.stored << " at level " << c.level;
}

class VersionCheckTest : public shell_tests::GameRun,
                         public ::testing::WithParamInterface<VersionCase> {};

TEST_P(VersionCheckTest, AnUpdateFromAnOldVersionCapsTheLevel) {
    // Saved before Start, so the run sees a player who last played the stored version. One Step is
    // enough, as the check comes before any level begins.
    saved.Put("LastInstallVersion", std::string(GetParam().stored));
    saved.Put("CurrentLevel", GetParam().level);
    Start();
    Step();
    EXPECT_EQ(GameLoop::Level(), GetParam().expected);
    EXPECT_EQ(engine::PrefsStore::GetString("LastInstallVersion"),
              engine::Device::applicationVersion());
}

// The cap depends on the stored version: 12 for 1.6, 13 for 1.75, none for 1.8. It only lowers:
// from 1.75, level 14 becomes 13 while 13 stays. Text that is not a plain number counts as 0 and
// so gets the lowest cap, as 1.6.1 does.
INSTANTIATE_TEST_SUITE_P(Updates, VersionCheckTest,
                         ::testing::Values(VersionCase{"1.6", 15, 12}, VersionCase{"1.6", 13, 12},
                                           VersionCase{"1.6", 12, 12}, VersionCase{"1.75", 15, 13},
                                           VersionCase{"1.75", 14, 13}, VersionCase{"1.75", 13, 13},
                                           VersionCase{"1.8", 15, 15},
                                           VersionCase{"1.6.1", 15, 12},  // no number: 0
                                           VersionCase{"1,75", 15, 12}));

TEST_F(GameLoopTest, AVersionThatIsNoNumberNeverCapsAPlayerWhoIsNotUpdating) {
    saved.Put("CurrentLevel", 15);
    Start();
    // Set between Start and the first step, before the loop compares versions. Nothing is stored
    // yet, so this player is not updating, although 2.1.3 does not read as a number.
    engine::Device::SetApplicationVersion("2.1.3");
    LevelBeginWatch watch;
    ASSERT_TRUE(PlayToLevelBegin(watch));
    EXPECT_EQ(GameLoop::Level(), 15);

    Restart();
    // The first run has stored this same text. Equal versions mean no update, so no cap may apply
    // even though both would count as 0.
    engine::Device::SetApplicationVersion("2.1.3");
    ASSERT_TRUE(PlayToLevelBegin(watch));
    GameLoop::LoadLevel();  // another creation in the same run
    Step(2);
    EXPECT_EQ(GameLoop::Level(), 15);
}

class SceneRuleTest : public shell_tests::GameRun {
protected:
    // Ten level scenes, so an index wraps at 10 and the expected values can be read from the last
    // digit.
    SceneRuleTest() : GameRun([] { return shell_tests::GameWithLevels(10); }) {}
};

TEST_F(SceneRuleTest, LevelsRepeatTheUsableScenesAndNeverIndexOutsideThem) {
    saved.Put("CurrentLevel", 11);
    Start();
    LevelBeginWatch watch;
    ASSERT_TRUE(PlayToLevelBegin(watch));
    // Level 11 has index 10, which wraps to 0 and so to the first scene; the level number itself
    // is not wrapped.
    EXPECT_EQ(watch.Begins().back(), (LevelBeginWatch::Begin{11, "Level01"}));
    EXPECT_EQ(GameLoop::GetUsableSceneCount(), 10);
    EXPECT_EQ(GameLoop::GetBaseLevelForStory(), 0);

    const std::vector<int>& scenes = *GameLoop::UsableScenes();
    EXPECT_EQ(GameLoop::GetSceneIndex(9), scenes[9]);
    EXPECT_EQ(GameLoop::GetSceneIndex(10), scenes[0]);
    EXPECT_EQ(GameLoop::GetSceneIndex(-1), scenes[9]);  // a saved level of 0
    // Negative indexes wrap upwards: -14 + 20 = 6. The plain C++ remainder would be -4 and lie
    // outside the list.
    EXPECT_EQ(GameLoop::GetSceneIndex(-14), scenes[6]);
    GameLoop::SetLevel(-3);  // no level the game can play: read as level 1
    EXPECT_EQ(GameLoop::GetBaseLevelForStory(), 0);
}

TEST_F(SceneRuleTest, PreviousLevelAtLevelOneKeepsLevelOne) {
    Start();
    LevelBeginWatch watch;
    ASSERT_TRUE(PlayToLevelBegin(watch));
    // There is no level below 1, so the number stays. The NextLevel that follows must therefore
    // lead to 2.
    GameLoop::PreviousLevel();
    EXPECT_EQ(GameLoop::Level(), 1);
    GameLoop::NextLevel();
    ASSERT_TRUE(PlayToLevelBegin(watch));
    EXPECT_EQ(watch.Begins().back(), (LevelBeginWatch::Begin{2, "Level02"}));
    GameLoop::PreviousLevel();
    ASSERT_TRUE(PlayToLevelBegin(watch));
    EXPECT_EQ(watch.Begins().back(), (LevelBeginWatch::Begin{1, "Level01"}));
}

TEST_F(SceneRuleTest, SavedLevelZeroPlaysLevelOne) {
    // Level 0 would have index -1, which wraps to the last scene, so it has to become level 1
    // before the scene is chosen.
    saved.Put("CurrentLevel", 0);
    Start();
    LevelBeginWatch watch;
    ASSERT_TRUE(PlayToLevelBegin(watch));
    EXPECT_EQ(watch.Begins().back(), (LevelBeginWatch::Begin{1, "Level01"}));
}

TEST_F(SceneRuleTest, LevelSixWithTheBedroomOffBecomesLevelSevenWithoutBeginningSix) {
    saved.Put("CurrentLevel", 6);
    Start();
    LevelBeginWatch watch;
    ASSERT_TRUE(PlayToLevelBegin(watch));
    // The extra steps give a late second begin the chance to show up, and the exact list below
    // also rules out a begin for level 6.
    Step(5);
    EXPECT_EQ(watch.Begins(), (std::vector<LevelBeginWatch::Begin>{{7, "Level07"}}));

    // Saved again because the first run has moved the player on to level 7. With the bedroom
    // enabled, level 6 is played.
    saved.Put("CurrentLevel", 6);
    saved.Put("EnableBedroom", 1);
    Restart();
    ASSERT_TRUE(PlayToLevelBegin(watch));
    EXPECT_EQ(watch.Begins().back(), (LevelBeginWatch::Begin{6, "Level06"}));
}

// Level scenes first, no splash: the first level scene made builds the usable scenes.
class JumpTest : public shell_tests::GameRun {
protected:
    // The second argument leaves out the splash, so the game opens directly in Level01 whatever
    // level is saved.
    JumpTest() : GameRun([] { return shell_tests::GameWithLevels(3, false); }) {}
};

TEST_F(JumpTest, ALevelSceneOfAnotherLevelJumpsAndOnlyTheRightSceneBegins) {
    saved.Put("CurrentLevel", 3);
    Start();
    LevelBeginWatch watch;
    testing_support::BusRecorder bus{{EventName::SceneChanged, EventName::EnergySpent}};
    Step();
    EXPECT_EQ(ActiveScene(), "Level01");
    // Level01 has found that it is the wrong scene and asked for another, but the load has not
    // happened yet, so it is still active.
    EXPECT_TRUE(engine::SceneManager::HasPendingLoad());
    Step(5);
    EXPECT_EQ(ActiveScene(), "Level03");
    // Level01 existed for a while but must not have begun a level.
    EXPECT_EQ(watch.Begins(), (std::vector<LevelBeginWatch::Begin>{{3, "Level03"}}));
    EXPECT_EQ(bus.Count(EventName::SceneChanged), 1);
    EXPECT_EQ(bus.Count(EventName::EnergySpent), 1);  // the energy check of the scene that stays
}

class LevelEndTest : public shell_tests::GameRun {
public:
    // Notes the level as a handler sees it during the event. It is public because the tests derive
    // from this class, and C++ does not let a derived class form &LevelEndTest::OnLevelEnd for a
    // protected member.
    void OnLevelEnd() { levelsSeen.push_back(GameLoop::Level()); }

protected:
    LevelEndTest() : GameRun([] { return shell_tests::GameWithLevels(3); }) {}

    std::vector<int> levelsSeen;
};

TEST_F(LevelEndTest, OneLevelEndPerSceneWhileTheHandlersSeeTheCompletedLevel) {
    Start();
    LevelBeginWatch watch;
    ASSERT_TRUE(PlayToLevelBegin(watch));
    // The handler points at this fixture, so each test that adds it removes it before the fixture
    // goes away.
    game::Events::AddEvent(EventName::LevelEnd, game::Handler::Of<&LevelEndTest::OnLevelEnd>(this));

    // The first call runs the handlers with level 1 and then raises the level to 2. The second
    // finds the scene already ended and does nothing, or the level would be 3.
    GameLoop::LevelEnd();
    GameLoop::LevelEnd();
    EXPECT_EQ(levelsSeen, std::vector<int>{1});
    EXPECT_EQ(GameLoop::Level(), 2);
    EXPECT_TRUE(GameLoop::IsLastStagePlayed());

    // The new scene may end again: two more calls add one entry, 2, and raise the level to 3.
    GameLoop::LoadLevel();
    ASSERT_TRUE(PlayToLevelBegin(watch));
    EXPECT_EQ(watch.Begins().back(), (LevelBeginWatch::Begin{2, "Level02"}));
    EXPECT_FALSE(GameLoop::IsLastStagePlayed());
    GameLoop::LevelEnd();
    GameLoop::LevelEnd();
    EXPECT_EQ(levelsSeen, (std::vector<int>{1, 2}));
    EXPECT_EQ(GameLoop::Level(), 3);
    // A freshly made Handler for the same method and object stands for the one that was added.
    game::Events::RemoveEvent(EventName::LevelEnd,
                              game::Handler::Of<&LevelEndTest::OnLevelEnd>(this));
}

TEST_F(LevelEndTest, TheLoopsOwnLevelEndEndsTheLevelOnce) {
    Start();
    LevelBeginWatch watch;
    ASSERT_TRUE(PlayToLevelBegin(watch));
    game::Events::AddEvent(EventName::LevelEnd, game::Handler::Of<&LevelEndTest::OnLevelEnd>(this));
    auto* loop = engine::FindObjectOfType<GameLoop>();
    ASSERT_NE(loop, nullptr);
    // The loop's own ending goes through the same once-per-scene rule: one event, one level up,
    // and the game no longer active.
    loop->LocalGameEnd();
    loop->LocalGameEnd();
    EXPECT_EQ(levelsSeen, std::vector<int>{1});
    EXPECT_EQ(GameLoop::Level(), 2);
    EXPECT_FALSE(GameLoop::GameActive());
    game::Events::RemoveEvent(EventName::LevelEnd,
                              game::Handler::Of<&LevelEndTest::OnLevelEnd>(this));
}

// ResetStatics makes an ended scene live again; the loop's clock save stays once per loop.
TEST_F(LevelEndTest, ResetStaticsLetsTheSceneEndAgainWithoutSavingTheClockTwice) {
    Start();
    LevelBeginWatch watch;
    ASSERT_TRUE(PlayToLevelBegin(watch));
    GameLoop::LevelEnd();
    ASSERT_FALSE(GameLoop::GameActive());
    // A marker value: if ResetStatics saved the clock again, it would be overwritten.
    engine::PrefsStore::SetFloat("SavedGameTime", 1.5f);
    GameLoop::Instance()->ResetStatics();
    EXPECT_TRUE(GameLoop::GameActive());
    EXPECT_EQ(engine::PrefsStore::GetFloat("SavedGameTime"), 1.5f);
    // The scene counts as live again, so this second end in one scene takes the level from 2 to 3.
    GameLoop::LevelEnd();
    EXPECT_EQ(GameLoop::Level(), 3);
}

TEST_F(LevelEndTest, ALaterStageAtTheStartOfAStageCycleReloadsTheLevelBeforeItBegins) {
    // With three scenes, level 13 has index 12, and 12 modulo 3 is 0, so it plays in Level01. The
    // saved stage 2 is set back to 1, and the level begins after the reload, not before.
    saved.Put("CurrentLevel", 13);
    saved.Put("CurrentStage", 2);
    Start();
    LevelBeginWatch watch;
    testing_support::BusRecorder bus{{EventName::SceneChanged}};
    ASSERT_TRUE(PlayToLevelBegin(watch));
    EXPECT_EQ(watch.Begins(), (std::vector<LevelBeginWatch::Begin>{{13, "Level01"}}));
    EXPECT_EQ(GameLoop::Stage(), 1);
    EXPECT_EQ(bus.Count(EventName::SceneChanged), 2);  // the splash's load and the reload
}

TEST_F(LevelEndTest, StageEventsAndFailsAndRestartsOncePerScene) {
    Start();
    LevelBeginWatch watch;
    ASSERT_TRUE(PlayToLevelBegin(watch));
    testing_support::BusRecorder bus{{EventName::LevelBegin, EventName::StageBegin,
                                      EventName::StageSuccess, EventName::StageFail,
                                      EventName::LevelFail, EventName::LevelRestart}};
    // The event carries the stage just finished, 1, and the counter moves on to 2. A failed stage
    // reports its number and leaves the counter alone.
    GameLoop::StageEnd();
    EXPECT_EQ(bus.Last(EventName::StageSuccess).As<int>(), 1);
    EXPECT_EQ(GameLoop::Stage(), 2);
    GameLoop::StageFail();
    EXPECT_EQ(bus.Last(EventName::StageFail).As<int>(), 2);

    // After a level end a stage begin begins the next level first.
    GameLoop::LevelEnd();
    // The level has ended, so failing and restarting are ignored: neither raises an event, and no
    // load is pending afterwards.
    GameLoop::LevelFail();
    GameLoop::LevelRestart();
    GameLoop::StageBegin();
    EXPECT_EQ(bus.Names(), (std::vector{EventName::StageSuccess, EventName::StageFail,
                                        EventName::LevelBegin, EventName::StageBegin}));
    // The payloads show the order of the changes: the end has already raised the level to 2, and
    // the stage starts over at 1.
    EXPECT_EQ(bus.Last(EventName::LevelBegin).As<int>(), 2);
    EXPECT_EQ(bus.Last(EventName::StageBegin).As<int>(), 1);
    EXPECT_FALSE(engine::SceneManager::HasPendingLoad());

    GameLoop::LoadLevel();
    ASSERT_TRUE(PlayToLevelBegin(watch));
    bus.Clear();
    // The first restart settles the scene's outcome, so the second restart and the fail raise
    // nothing.
    GameLoop::LevelRestart();
    GameLoop::LevelRestart();
    GameLoop::LevelFail();
    EXPECT_EQ(bus.Names(), std::vector{EventName::LevelRestart});
    EXPECT_EQ(bus.Last(EventName::LevelRestart).As<int>(), 2);
    ASSERT_TRUE(PlayToLevelBegin(watch));  // the restart reloads the level
    EXPECT_EQ(watch.Begins().back(), (LevelBeginWatch::Begin{2, "Level02"}));

    // The restarted scene can fail, but once. The LevelEnd after it is ignored too, so the failed
    // level stays at 2.
    GameLoop::LevelFail();
    GameLoop::LevelFail();
    GameLoop::LevelEnd();
    EXPECT_EQ(bus.Count(EventName::LevelFail), 1);
    EXPECT_EQ(bus.Last(EventName::LevelFail).As<int>(), 2);
    EXPECT_EQ(GameLoop::Level(), 2);
}

// Memory in megabytes and the saved frame rate flag go in; the other fields are the results
// expected.
struct DeviceCase {
    int memory;
    bool lowFpsAllowed;
    bool lowEnd;
    int frameRate;
    int width;
    int height;
};

class LowEndDeviceTest : public shell_tests::GameRun,
                         public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(LowEndDeviceTest, MemoryBelow2050MegabytesLowersResolutionAndMaybeFrameRate) {
    saved.Put("EnableLowFPS", GetParam().lowFpsAllowed ? 1 : 0);
    Start();
    // Set after Start and before the first step, in which the loop judges the device.
    engine::Device::SetSystemMemorySize(GetParam().memory);
    Step();
    EXPECT_EQ(GameLoop::lowEndDevice(), GetParam().lowEnd);
    EXPECT_EQ(engine::Device::targetFrameRate(), GetParam().frameRate);
    EXPECT_EQ(engine::Screen::width(), GetParam().width);
    EXPECT_EQ(engine::Screen::height(), GetParam().height);
    // These two settings hold for every case, low-end or not.
    EXPECT_EQ(engine::QualitySettings::antiAliasing(), 0);
    EXPECT_EQ(engine::QualitySettings::skinWeights(), 1);
}

// A portrait 1080 x 1920 screen: aspect 0.5625 and wider than 1024, so 576 x 1024.
INSTANTIATE_TEST_SUITE_P(Memory, LowEndDeviceTest,
                         ::testing::Values(DeviceCase{2049, true, true, 30, 576, 1024},
                                           DeviceCase{2049, false, true, 60, 576, 1024},
                                           DeviceCase{2050, true, false, 60, 1080, 1920}));

TEST_F(GameLoopTest, LowEndFrameRateFollowsTheRemoteFlagWhenTheConfigurationArrives) {
    Start();
    engine::Device::SetSystemMemorySize(1024);
    Step();
    // 1024 megabytes is below the limit, and without a saved flag the low frame rate is allowed.
    EXPECT_EQ(engine::Device::targetFrameRate(), 30);
    game::QVRemoteConfig::SetEnableLowFPS(false);
    // The loop decides the frame rate again on this event, so a flag that arrives after the start
    // still takes effect.
    game::Events::InvokeEvent(EventName::ConfigFetched);
    EXPECT_EQ(engine::Device::targetFrameRate(), 60);
}

// Uses the plain engine fixture: a single loop in a hand-built scene is enough, with no game
// started.
class GameLoopEventSystemTest : public testing_support::EngineFixture {};

TEST_F(GameLoopEventSystemTest,
       TheScenesSwitchedOffEventSystemIsSwitchedOnATenthOfASecondAfterItsFirstFrame) {
    engine::GameObject* events = nullptr;
    Build([&] {
        events = &CreateObject("EventSystem");
        events->SetActive(false);
        auto& loop = CreateObject("GameLoop").AddComponent<GameLoop>();
        // Keeps the loop from loading a level, which would replace the scene under test.
        loop.dontLoadAutoLevel = true;
        loop.eventSystem = events;
    });
    RunFor(0.08f);
    EXPECT_FALSE(events->activeSelf());
    // The wait of 0.1 s starts after the first frame, so the switch comes at about 0.12 s: after
    // the check at 0.08 s and before this one at 0.13 s.
    RunFor(0.05f);
    EXPECT_TRUE(events->activeSelf());
}

}  // namespace
