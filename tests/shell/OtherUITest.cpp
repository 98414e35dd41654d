/*
 * Checks what OtherUI runs around the main HUD: the level-end reward, the out-of-energy panel, the
 * buttons locked during stories, the stats hint and the market panels. Tests mostly play to a
 * level's begin, set energy or diamonds, raise an event or call the hub, and then read the scene,
 * the stored values or the log. State in GameLoop changes at once while panels, fades and flying
 * icons take time, so the two are checked at different moments. Setting the energy comes before
 * raising OutOfEnergy, because the event's effect depends on it.
 */
#include "content/economy/MarketPanels.h"
#include "content/ui/UiElements.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/save/PrefsStore.h"
#include "engine/scene/FindObjects.h"
#include "engine/services/DeviceServices.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/economy/BegController.h"
#include "game/economy/InGameMarket.h"
#include "game/economy/MarketItem.h"
#include "game/framework/Events.h"
#include "game/hud/OtherUI.h"
#include "game/services/Ads.h"
#include "game/services/QVRemoteConfig.h"
#include "game/shell/GameLoop.h"
#include "tests/shell/HudRun.h"

#include <gtest/gtest.h>

namespace {

using engine::Transform;
using game::EventName;
using game::GameLoop;
using game::OtherUI;
using shell_tests::Object;

class OtherUITest : public shell_tests::HudRun {
protected:
    // Looked up on each call because a scene load replaces the hub. The result is followed
    // unchecked, so a level scene has to be loaded first.
    OtherUI& Hub() { return *engine::FindObjectOfType<OtherUI>(); }
    bool PanelShown() {
        return Object("OffersCanvas")
            .transform()
            .Find("OutOfEnergyPanel")
            ->gameObject()
            .activeSelf();
    }
};

TEST_F(OtherUITest, TheLevelEndRewardIsStoredAtOnceAndFliesInSixSecondsLater) {
    Play();
    const int before = GameLoop::Diamond();
    // Worked out before the event, while the level that is being rewarded is still the current
    // one.
    const int reward = GameLoop::Level() * OtherUI::kRewardPerLevel;
    game::Events::InvokeEvent(EventName::LevelEnd);
    EXPECT_EQ(GameLoop::Diamond(), before + reward);  // kept even if the scene goes at once
    EXPECT_EQ(Object("RewardText").GetComponent<engine::Text>()->text,
              std::to_string(reward) + "<sprite=0>");
    // At 3.6 seconds the panel is up but no icon has left; 2.5 more make 6.1, just past the
    // burst's start at about six seconds.
    RunFor(3.6f);
    EXPECT_TRUE(Object("LevelEndDiamondPanel").activeSelf());
    EXPECT_EQ(shell_tests::CountLive("DiamondBurst", "FlyingDiamond"), 0);
    RunFor(2.5f);
    EXPECT_EQ(shell_tests::CountLive("DiamondBurst", "FlyingDiamond"), OtherUI::kRewardIcons);
    EXPECT_EQ(GameLoop::Diamond(), before + reward);  // the burst only shows it
}

TEST_F(OtherUITest, TheEnergyPanelOpensOnlyOnAnEmptyTankAndLogsALossUnlessClaimed) {
    Play();
    // Half a unit is not an empty tank, so the event alone must not open the panel.
    GameLoop::SetEnergy(0.5f);
    game::Events::InvokeEvent(EventName::OutOfEnergy);
    EXPECT_FALSE(PanelShown());
    GameLoop::SetEnergy(0.0f);
    game::Events::InvokeEvent(EventName::OutOfEnergy);
    EXPECT_TRUE(PanelShown());
    log.Clear();
    Hub().HideEnergyPanel(true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "LoseIt"));
    RunFor(0.3f);
    EXPECT_FALSE(PanelShown());

    // The energy is still zero from above, so the same event opens the panel a second time.
    game::Events::InvokeEvent(EventName::OutOfEnergy);
    log.Clear();
    Hub().EarnEnergyWithAd();
    // Read without running any time: the energy has to be there when the call returns, and no loss
    // may be logged for a claimed offer.
    EXPECT_GT(GameLoop::Energy(), 0.0f);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "LoseIt"));
}

TEST_F(OtherUITest, TheLevelEndRewardSurvivesASceneChangeBeforeItsBurst) {
    Play();
    const int before = GameLoop::Diamond();
    const int reward = GameLoop::Level() * OtherUI::kRewardPerLevel;
    GameLoop::LevelEnd();
    // One second is well short of the burst, so the scene goes while the icons are still to come.
    RunFor(1.0f);
    GameLoop::LoadLevel();  // an outro that leaves at once
    ASSERT_TRUE(PlayToLevelBegin(watch));
    EXPECT_EQ(GameLoop::Diamond(), before + reward);
    Restart();
    // After a restart the diamonds are the same again: the reward was saved, and it was not paid a
    // second time.
    EXPECT_EQ(GameLoop::Diamond(), before + reward);
}

// The refill through the panel's rewarded button, as the advertisement turns out.
TEST_F(OtherUITest, TheEnergyPanelsAdvertisementRefillsWhenWatchedAndNotWhenSkipped) {
    // Each round runs its own game from Start() to Stop(), so the energy and the advertisement's
    // outcome of one cannot leak into the other.
    for (const bool watched : {true, false}) {
        SCOPED_TRACE(watched ? "watched" : "skipped");
        Start();
        engine::UseDeviceServices({.ads = {.watched = watched}});
        ASSERT_TRUE(PlayToLevelBegin(watch));
        // The advertisement takes some time to load; claiming is tried only once one is ready.
        ASSERT_TRUE(RunUntil([] { return game::Ads::IsRewardedAdReady(); }, 10.0f));
        GameLoop::SetEnergy(0.0f);
        game::Events::InvokeEvent(EventName::OutOfEnergy);
        RunFor(0.3f);
        engine::Transform& window = *Object("OutOfEnergyPanel").transform().Find("Window");
        log.Clear();
        TapOn(window.Find("ClaimButton")->gameObject());
        RunFor(3.0f);  // the advertisement's length
        if (watched) {
            // A watched advertisement sets the tank to the configured units plus 0.99. With 5
            // configured that is 5.99, which the HUD shows as 5 with an almost full icon.
            EXPECT_FLOAT_EQ(GameLoop::Energy(),
                            static_cast<float>(game::QVRemoteConfig::UsableUserEnergy()) + 0.99f);
            EXPECT_FALSE(PanelShown());
            EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "LoseIt"));
        } else {
            EXPECT_EQ(GameLoop::Energy(), 0.0f);
            EXPECT_TRUE(PanelShown());  // still offered, or the energy game
        }
        Stop();
    }
}

TEST_F(OtherUITest, TheEnergyGamePickAllowsTheCarGameOnlyAfterTheCarChapter) {
    Play();
    EXPECT_STREQ(OtherUI::EnergyGameFor(4), "Crossy Road");
    EXPECT_STREQ(OtherUI::EnergyGameFor(1), "Cup Game");
    EXPECT_STREQ(OtherUI::EnergyGameFor(3), "Plank");
    // Storing the chapter's completion flag is enough to turn the pick for 4 from "Crossy Road"
    // into "Car Game".
    engine::PrefsStore::SetInt("IsStoryCompleted:FixCar", 1);
    EXPECT_STREQ(OtherUI::EnergyGameFor(4), "Car Game");

    Hub().EarnEnergyWithGame();
    Step(2);
    const std::string scene = shell_tests::ActiveScene();
    // The test does not fix which game is picked, so any of the four scenes is accepted; the
    // stream prints the name if it was another.
    EXPECT_TRUE(scene == "Cup Game" || scene == "Plank" || scene == "Car Game" ||
                scene == "Crossy Road")
        << scene;
}

TEST_F(OtherUITest, AStoryLocksTheStatsAndAchievementsButtonsAndFadesTheAchievements) {
    Play();
    // The achievements come with the meta house's market; a scene that has them sets these.
    Transform& canvas = Object("OffersCanvas").transform();
    auto& achievements = content::AddButton(canvas, "AchievementsButton", {90, 1650}, {140, 140});
    auto& achievementsLock = achievements.gameObject().AddComponent<engine::CanvasGroup>();
    auto& list = content::AddStretched(canvas, "Achievements")
                     .gameObject()
                     .AddComponent<engine::CanvasGroup>();
    // The hub reads these when a story starts or ends, so they are set before the first
    // SetIsStoryOngoing call.
    Hub().achievementsButton = &achievements;
    Hub().achievementsCanvasGroup = &list;
    auto& statsLock = *Object("StatsButton").GetComponent<engine::CanvasGroup>();
    EXPECT_FALSE(statsLock.interactable);  // locked until a chapter lets go of its story

    game::BegController::SetIsStoryOngoing(false);
    EXPECT_TRUE(statsLock.interactable);
    EXPECT_TRUE(achievementsLock.interactable);
    game::BegController::SetIsStoryOngoing(true);
    EXPECT_FALSE(statsLock.interactable);
    EXPECT_FALSE(achievementsLock.interactable);
    RunFor(0.1f);
    // The fade goes from 1 towards 0, so after 0.1 of 0.25 seconds the alpha is 1 - 0.4 = 0.6.
    EXPECT_NEAR(list.alpha(), 0.6f, 0.02f);         // linear over a quarter second
    game::BegController::SetIsStoryOngoing(false);  // turns back from where the fade was
    // Slightly more than a whole fade, so the alpha must have arrived at exactly 1 wherever it
    // turned back.
    RunFor(0.26f);
    EXPECT_EQ(list.alpha(), 1.0f);
}

TEST_F(OtherUITest, TheStatsHintShowsAboveThreeDiamondsOutsideStoriesUntilItIsUsed) {
    Play();
    game::BegController::SetIsStoryOngoing(false);
    GameLoop::SetDiamond(0);
    auto shown = [] { return Object("StatsButtonHint").activeSelf(); };
    EXPECT_FALSE(shown());
    // The limit itself does not count: 3 diamonds keep the hint hidden and the fourth brings it
    // up.
    GameLoop::AddDiamond(3, true);
    EXPECT_FALSE(shown());
    GameLoop::AddDiamond(1, true);
    EXPECT_TRUE(shown());
    game::BegController::SetIsStoryOngoing(true);
    // A diamond is added after each change of the story state, so the hint is judged anew before
    // it is read.
    GameLoop::AddDiamond(1, true);
    EXPECT_FALSE(shown());
    game::BegController::SetIsStoryOngoing(false);
    GameLoop::AddDiamond(1, true);
    EXPECT_TRUE(shown());

    RunFor(0.1f);
    TapOn(Object("StatsButton"));  // opens the window and uses the hint up
    EXPECT_TRUE(Object("StatsPanel").activeSelf());
    // Using the hint removes its object from the scene, and the stored 1 records that it has been
    // used.
    EXPECT_EQ(engine::GameObject::Find("StatsButtonHint"), nullptr);
    EXPECT_EQ(engine::PrefsStore::GetInt("StatsButtonHintTutorialKey", 0), 1);
    GameLoop::AddDiamond(1, true);  // nothing left to show
}

// A level scene's HUD lists its market panels, which get their buttons on the first frame.
class OtherUIMarketTest : public shell_tests::GameRun {
protected:
    // Builds on GameRun directly because the test looks at the scene's first frames and does not
    // play on to the level's begin.
    OtherUIMarketTest() : GameRun([] { return shell_tests::GameWithLevels(1); }) {}
};

TEST_F(OtherUIMarketTest, TheMarketPanelsGetTheirItemButtonsOnTheFirstFrame) {
    // Registered ahead of Start() so that the market's resources are there when the scene sets up
    // its panels.
    content::RegisterMarketResources();
    Start();
    // Stops as soon as the hub exists; the two steps further down then give the panels the frame
    // in which their buttons are made.
    ASSERT_TRUE(RunUntil([] { return engine::FindObjectOfType<OtherUI>() != nullptr; }));
    EXPECT_EQ(engine::FindObjectOfType<OtherUI>()->inGameMarkets.size(), 2u);
    Step(2);
    std::vector<std::string> buttons;
    for (engine::Transform* child :
         Object("OutfitMarket").transform().Find("Window")->Find("Items")->children())
        buttons.push_back(child->gameObject().name());
    // Compares the order as well as the names, so the buttons must stand in the window in this
    // sequence.
    EXPECT_EQ(buttons, (std::vector<std::string>{"Cap", "SunGlasses", "TopHat", "GoldenWatch"}));
}

}  // namespace
