/*
 * Runs the whole game from its start to check the splash, the scene it leads to and the settings
 * panel. Saved values that should shape a start are put in place before Start; the tests then step
 * frames until a scene or a level's begin is reached. The splash tests compare scenes, elapsed
 * time and events. The settings tests tap HUD elements by name and look at the panel, the listener
 * volume, the haptics state and the saved values, once also across a restart.
 */
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/shell/GameLoop.h"
#include "game/shell/SettingsPanel.h"
#include "tests/shell/ShellRun.h"
#include "tests/support/EngineFixture.h"

#include <string>
#include <vector>

namespace {

using game::EventName;
using shell_tests::ActiveScene;
using shell_tests::LevelBeginWatch;
using shell_tests::Object;

class SplashTest : public shell_tests::GameRun {};

TEST_F(SplashTest, TheLogoFadesInAndOutBeforeTheLevelSceneLoads) {
    Start();
    Step();
    ASSERT_EQ(ActiveScene(), "Splash");
    // Taken after the first frame, with the splash already active, so the time bounds below count
    // from here and not from Start.
    const double started = engine::Time::unscaledTime();
    auto* logo = Object("Logo").GetComponent<engine::Image>();
    Step(2);
    // One second is where the logo is fully shown, between fading in and fading out; the tolerance
    // of 0.05 allows for being slightly off that peak.
    RunFor(1.0f);
    EXPECT_NEAR(logo->color.a, 1.0f, 0.05f);  // faded in

    ASSERT_TRUE(RunUntil([] { return ActiveScene() != "Splash"; }));
    EXPECT_EQ(ActiveScene(), "Level01_RestaurantEntrance");
    // The scene loads at the start of a frame, so the splash ran 2 frames + 2 s before it.
    EXPECT_GE(engine::Time::unscaledTime() - started, 2.0 + 2 * kDt);
    // The upper bound leaves three frames above the lower one, so rounding to whole frames does
    // not fail the test.
    EXPECT_LE(engine::Time::unscaledTime() - started, 2.0 + 5 * kDt);
}

TEST_F(SplashTest, APlayerWhoQuitInsideTheMetaHouseStartsThereAgain) {
    saved.Put("WasInMetaHouse", 1);
    saved.Put("CurrentLevel", 4);
    Start();
    // Created before the first frame, so that a level beginning anywhere on the way would be
    // noticed.
    LevelBeginWatch watch;
    testing_support::BusRecorder bus{{EventName::CustomAnalyticEventWithFloat}};
    Step();
    ASSERT_TRUE(RunUntil([] { return ActiveScene() != "Splash"; }));
    EXPECT_EQ(ActiveScene(), "MetaHouse");
    RunFor(1.0f);
    // No level may begin behind the meta house, while the saved level number 4 is still taken
    // over.
    EXPECT_TRUE(watch.Begins().empty());
    EXPECT_EQ(game::GameLoop::Level(), 4);
    // Two such events are sent on the way; only the last is checked by name, which is the first
    // item of its payload list.
    ASSERT_EQ(bus.Count(EventName::CustomAnalyticEventWithFloat), 2);
    EXPECT_EQ(bus.Last(EventName::CustomAnalyticEventWithFloat)
                  .As<game::PayloadList>()[0]
                  .As<std::string>(),
              "InGame:MetaHouseEnter");
}

TEST_F(SplashTest, ALevelSceneTakesAPlayerWhoLeftInsideTheMetaHouseBackThere) {
    Start();
    LevelBeginWatch watch;
    ASSERT_TRUE(PlayToLevelBegin(watch));
    // Written while the game runs, so the splash has already made its choice. It is the level
    // scene loaded next that has to notice the value and pass the player on.
    engine::PrefsStore::SetInt("WasInMetaHouse", 1);
    game::GameLoop::LoadLevel();
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "MetaHouse"; }));
    EXPECT_EQ(watch.Begins().size(), 1u);  // the level scene in between did not begin
}

// In the level scene, with its HUD as the content builds it.
class SettingsPanelTest : public shell_tests::GameRun {
protected:
    // A failed ASSERT in a helper leaves only the helper, so the calling test still runs on after
    // a start that did not reach the level.
    void Play() {
        Start();
        ASSERT_TRUE(PlayToLevelBegin(watch));
    }
    // The half second lets the panel's opening or closing animation finish. A test that needs the
    // middle of it calls TapOn and picks its own time.
    void Tap(std::string_view element) {
        TapOn(Object(element));
        RunFor(0.5f);
    }
    bool PanelShown() {
        engine::GameObject* panel = engine::GameObject::Find("SettingsPanel");
        // A panel that cannot be found counts as hidden, the same as an inactive one.
        return panel && panel->activeInHierarchy();
    }
    bool SettingsButtonShown() { return Object("SettingsButton").activeInHierarchy(); }

    LevelBeginWatch watch;
    testing_support::BusRecorder bus{{EventName::SettingsOpened, EventName::SettingsClosed}};
};

TEST_F(SettingsPanelTest, OpeningAndClosingTwiceLeavesThePanelHiddenAndTheButtonShown) {
    Play();
    EXPECT_FALSE(PanelShown());
    Tap("SettingsButton");
    EXPECT_TRUE(PanelShown());
    EXPECT_FALSE(SettingsButtonShown());
    auto* panel = Object("SettingsPanel").GetComponent<engine::CanvasGroup>();
    EXPECT_FLOAT_EQ(panel->alpha(), 1.0f);
    EXPECT_TRUE(panel->blocksRaycasts);
    EXPECT_EQ(Object("Window").transform().localScale(), glm::vec3(1.0f));

    Tap("CloseButton");
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(SettingsButtonShown());
    // The second round shows that opening again does not add handlers: two opens and two closes
    // must give exactly two events of each kind.
    Tap("SettingsButton");
    Tap("CloseButton");
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(SettingsButtonShown());
    EXPECT_EQ(bus.Count(EventName::SettingsOpened), 2);
    EXPECT_EQ(bus.Count(EventName::SettingsClosed), 2);
}

TEST_F(SettingsPanelTest, ACloseWhileThePanelIsStillOpeningHidesIt) {
    Play();
    TapOn(Object("SettingsButton"));
    RunFor(0.12f);
    // Makes sure that 0.12 s is still inside the opening fade; otherwise the close below would
    // test nothing new.
    ASSERT_LT(Object("SettingsPanel").GetComponent<engine::CanvasGroup>()->alpha(), 1.0f);
    TapOn(Object("CloseButton"));  // the opening fade has not finished
    RunFor(1.0f);
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(SettingsButtonShown());
    // An opening fade left running would lift the alpha again during the second that has passed.
    EXPECT_EQ(Object("SettingsPanel").GetComponent<engine::CanvasGroup>()->alpha(), 0.0f);
}

TEST_F(SettingsPanelTest, SoundAndHapticsSwitchesApplyAtOnceAndSurviveARestart) {
    Play();
    Tap("SettingsButton");
    // Looks the button up on each call, so it also works after the restart, when the scene is a
    // new one.
    auto sprite = [](std::string_view button) {
        return Object(button).GetComponent<engine::Image>()->sprite;
    };
    EXPECT_EQ(sprite("SoundButton"), "UI/SoundOn");
    Tap("SoundButton");
    Tap("HapticButton");
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
    EXPECT_FALSE(engine::Haptics::enabled());
    EXPECT_EQ(sprite("SoundButton"), "UI/SoundOff");
    EXPECT_EQ(sprite("HapticButton"), "UI/HapticOff");
    // The -1 stands for a missing key, which makes an unsaved value fail the comparison instead of
    // dereferencing nothing.
    EXPECT_EQ(saved.Find("SoundEnabled") ? std::get<int>(*saved.Find("SoundEnabled")) : -1, 0);

    Restart();
    ASSERT_TRUE(PlayToLevelBegin(watch));
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
    EXPECT_FALSE(engine::Haptics::enabled());
    Tap("SettingsButton");
    EXPECT_EQ(sprite("SoundButton"), "UI/SoundOff");
    Tap("CloseButton");
    Tap("SettingsButton");  // the switches listen again, once
    // A switch that listened twice would turn the sound on and straight off again, leaving the
    // volume at 0.
    Tap("SoundButton");
    EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
    EXPECT_TRUE(game::GameLoop::SoundEnabled());
}

// The switches and the language choice are built when the panel first opens, unless a frame came
// first: opened at the level's begin itself, they stand in front of the close button and work.
TEST_F(SettingsPanelTest, OpenedAtTheLevelsBeginItsSwitchesStandInFrontOfTheCloseButtonAndWork) {
    saved.Put("SoundEnabled", 0);
    Play();
    // Calls the opener directly because Tap would run half a second of frames before the children
    // are listed.
    Object("SettingsButton").GetComponent<game::SettingsPanelOpener>()->Click();
    std::vector<std::string> order;
    for (const engine::Transform* child : Object("Window").transform().children())
        order.push_back(child->gameObject().name());
    // The child order decides what stands in front of what in the list: the switches and the
    // dropdown must come before CloseButton, which is last.
    EXPECT_EQ(order, (std::vector<std::string>{"Settings Label", "Sound Label", "SoundButton",
                                               "Vibration Label", "HapticButton", "Language Label",
                                               "LanguageDropdown", "CloseButton"}));
    RunFor(0.5f);
    EXPECT_EQ(Object("SoundButton").GetComponent<engine::Image>()->sprite, "UI/SoundOff");
    Tap("SoundButton");
    EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
    Tap("CloseButton");
    EXPECT_FALSE(PanelShown());
}

TEST_F(SettingsPanelTest, AnyOtherSavedSoundValueCountsAsOffAndIsStoredBackAsZero) {
    // 7 is neither of the two values the switch stores. The start must read it as off and write 0
    // over it.
    saved.Put("SoundEnabled", 7);
    Play();
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
    EXPECT_EQ(std::get<int>(*saved.Find("SoundEnabled")), 0);
    // This test puts no haptic value into the store, and the run still writes 1, so haptics start
    // out on.
    EXPECT_EQ(std::get<int>(*saved.Find("HapticEnabled")), 1);
}

}  // namespace
