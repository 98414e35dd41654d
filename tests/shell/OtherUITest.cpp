#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/save/PrefsStore.h"
#include "engine/scene/FindObjects.h"
#include "engine/ui/Text.h"
#include "game/framework/Events.h"
#include "game/shell/GameLoop.h"
#include "game/shell/OtherUI.h"
#include "tests/shell/HudRun.h"

#include <gtest/gtest.h>

namespace {

using game::EventName;
using game::GameLoop;
using game::OtherUI;
using shell_tests::Object;

class OtherUITest : public shell_tests::HudRun {
protected:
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
    const int reward = GameLoop::Level() * OtherUI::kRewardPerLevel;
    game::Events::InvokeEvent(EventName::LevelEnd);
    EXPECT_EQ(GameLoop::Diamond(), before + reward);  // kept even if the scene goes at once
    EXPECT_EQ(Object("RewardText").GetComponent<engine::Text>()->text,
              std::to_string(reward) + "<sprite=0>");
    RunFor(3.6f);
    EXPECT_TRUE(Object("LevelEndDiamondPanel").activeSelf());
    EXPECT_EQ(shell_tests::CountLive("DiamondBurst", "FlyingDiamond"), 0);
    RunFor(2.5f);
    EXPECT_EQ(shell_tests::CountLive("DiamondBurst", "FlyingDiamond"), OtherUI::kRewardIcons);
    EXPECT_EQ(GameLoop::Diamond(), before + reward);  // the burst only shows it
}

TEST_F(OtherUITest, TheEnergyPanelOpensOnlyOnAnEmptyTankAndLogsALossUnlessClaimed) {
    Play();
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

    game::Events::InvokeEvent(EventName::OutOfEnergy);
    log.Clear();
    Hub().EarnEnergyWithAd();
    EXPECT_GT(GameLoop::Energy(), 0.0f);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "LoseIt"));
}

TEST_F(OtherUITest, TheEnergyGamePickAllowsTheCarGameOnlyAfterTheCarChapter) {
    Play();
    EXPECT_STREQ(OtherUI::EnergyGameFor(4), "Crossy Road");
    EXPECT_STREQ(OtherUI::EnergyGameFor(1), "Cup Game");
    EXPECT_STREQ(OtherUI::EnergyGameFor(3), "Plank");
    engine::PrefsStore::SetInt("IsStoryCompleted:FixCar", 1);
    EXPECT_STREQ(OtherUI::EnergyGameFor(4), "Car Game");

    Hub().EarnEnergyWithGame();
    Step(2);
    const std::string scene = shell_tests::ActiveScene();
    EXPECT_TRUE(scene == "Cup Game" || scene == "Plank" || scene == "Car Game" ||
                scene == "Crossy Road")
        << scene;
}

}  // namespace
