/*
 * Checks what follows a level's end or failure on the HUD: the result screens, the coins paid, the
 * haptic pattern, the pause for an advertisement and the way to the next scene. Each test plays to
 * a level first, then sends game events or calls the game loop and runs time on, because the
 * result screens appear about half a second after their event. Later scenes replace the HUD
 * objects, so these are looked up when needed.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Haptics.h"
#include "engine/scene/FindObjects.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/Events.h"
#include "game/hud/OtherUI.h"
#include "game/hud/SuccessUI.h"
#include "game/services/Ads.h"
#include "game/shell/GameLoop.h"
#include "tests/shell/HudRun.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using game::EventName;
using game::GameLoop;
using game::SuccessUI;
using shell_tests::Object;

class SuccessUITest : public shell_tests::HudRun {
protected:
    // Searches on each call and dereferences without a check, so a scene with the success screen
    // must be loaded, as it is after Play.
    SuccessUI& Screen() { return *engine::FindObjectOfType<SuccessUI>(); }
};

TEST_F(SuccessUITest, ALevelEndShowsTheSuccessScreenAndPaysTheLevelsCoins) {
    Play();
    testing_support::BusRecorder bus{{EventName::SuccessUIShow}};
    GameLoop::CollectDiamond(30, {}, 1, false);
    // Read after collecting, yet the 30 coins are not in it: they wait on the success screen and
    // are added to the total only with the level's reward.
    const int before = GameLoop::Diamond();
    const int reward = GameLoop::Level() * game::OtherUI::kRewardPerLevel;
    // A text payload is no multiplier, and the screen falls back to x1.
    game::Events::InvokeEvent(EventName::LevelEnd, std::string("no multiplier"));
    EXPECT_EQ(Screen().waitingCoins(), 30);
    // The screen is due between 0.45 s and 0.55 s after the event, so the two checks enclose the
    // delay from both sides.
    RunFor(0.45f);
    EXPECT_EQ(bus.Count(EventName::SuccessUIShow), 0);
    RunFor(0.1f);
    EXPECT_EQ(bus.Count(EventName::SuccessUIShow), 1);
    EXPECT_TRUE(Object("SuccessScreen").activeSelf());
    EXPECT_EQ(Object("Multiplier").GetComponent<engine::Text>()->text, "x1");
    EXPECT_EQ(GameLoop::Diamond(), before + reward + 30);
}

TEST_F(SuccessUITest, TheResultScreensPlayTheirHapticPatterns) {
    Play();
    game::Events::InvokeEvent(EventName::LevelFail);
    RunFor(0.55f);
    EXPECT_TRUE(Object("FailScreen").activeSelf());
    ASSERT_FALSE(engine::Haptics::Played().empty());
    EXPECT_EQ(engine::Haptics::Played().back(), engine::HapticPattern::Failure);

    game::Events::InvokeEvent(EventName::LevelEnd);
    RunFor(0.55f);
    EXPECT_EQ(engine::Haptics::Played().back(), engine::HapticPattern::Success);
}

TEST_F(SuccessUITest, AnAdvertisementsPauseIsGuardedOverEverythingUntilResumed) {
    Play();
    GameLoop::SetEnergy(0.0f);
    game::Events::InvokeEvent(EventName::OutOfEnergy);
    RunFor(0.3f);  // the energy panel is up and takes touches
    engine::GameObject& guard = Object("AdSafety");
    EXPECT_FALSE(guard.activeSelf());

    game::Ads::StopGame();  // as a full-screen advertisement does
    EXPECT_TRUE(guard.activeSelf());
    const engine::Transform& canvas = *guard.transform().parent();
    // The last sibling lies in front of the rest of its canvas, which is what lets the guard take
    // the touches.
    EXPECT_EQ(guard.transform().GetSiblingIndex(), canvas.childCount() - 1);
    const std::string scene = shell_tests::ActiveScene();
    TapOn(Object("EnergyGameButton"));  // under the guard: it never gets the tap
    Step(2);
    EXPECT_EQ(shell_tests::ActiveScene(), scene);

    TapOn(Object("ResumeButton"));
    EXPECT_FALSE(guard.activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(SuccessUITest, EachSceneNotesItsLevelAndClearsTheRewind) {
    Play();
    // Set before the scene change so that the new scene has something to clear.
    GameLoop::SetRewind(true);
    GameLoop::LevelEnd();
    GameLoop::LoadLevel();
    ASSERT_TRUE(PlayToLevelBegin(watch));
    Step(2);
    EXPECT_FALSE(GameLoop::Rewind());
    // One LevelEnd came before the load, so the new scene notes level 2.
    EXPECT_EQ(SuccessUI::CurrentLoadedLevel(), 2);
}

TEST_F(SuccessUITest, NextLevelGoesToTheMetaHouseOrTheNextLevel) {
    Play();
    engine::PrefsStore::SetInt("EnableMetaHouse", 0);
    GameLoop::LevelEnd();
    const int day = GameLoop::Day();
    // With the meta house turned off the day must not advance; with it on, the same call adds one
    // day and opens the meta house.
    Screen().NextLevel();
    Step(2);
    EXPECT_EQ(GameLoop::Day(), day);
    EXPECT_NE(shell_tests::ActiveScene(), "MetaHouse");

    engine::PrefsStore::SetInt("EnableMetaHouse", 1);
    Screen().NextLevel();
    Step(2);
    EXPECT_EQ(GameLoop::Day(), day + 1);
    EXPECT_EQ(shell_tests::ActiveScene(), "MetaHouse");
}

}  // namespace
