/*
 * Plays the real level scene and drives the stats window through simulated touches, then checks
 * saved levels, point counts, widgets and bus events. The fixture brings the game to the end of
 * the intro, grants points and opens the window; tests then tap or hold a row's upgrade button and
 * let frames run before reading results. Stat levels live in the saved game, so a test that needs
 * a certain level writes it before the scene loads. Frames must pass after each touch, because
 * input and fades take effect while the loop runs.
 */
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/save/PrefsStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/economy/BegController.h"
#include "game/economy/StatButtonBase.h"
#include "game/economy/StatPanelOpener.h"
#include "game/economy/Stats.h"
#include "game/services/QVRemoteConfig.h"
#include "game/services/RewardedItem.h"
#include "game/shell/GameLoop.h"
#include "tests/shell/ShellRun.h"
#include "tests/support/EngineFixture.h"

#include <string>

namespace {

using game::EventName;
using game::GameLoop;
using game::Stats;
using shell_tests::Object;
using testing_support::BusRecorder;

// The position in this array is the stat index used by Stats and StatButtonBase: 0 luck, 1 merge,
// 2 crowd, 3 energy. Reordering it would point every helper below at the wrong row.
const char* const kRows[] = {"LuckRow", "MaxMergeRow", "CrowdRow", "EnergyRow"};

// The level scene as it ships, once its intro story let go, with the stats window open.
class StatButtonTest : public shell_tests::GameRun {
protected:
    // `before` runs over the saved game before the level scene loads.
    void Play(int statPoints, const std::function<void()>& before = {}) {
        // The order matters: `before` needs a started game, the stats button is locked until the
        // intro ends, and the points are granted before the window opens, so it opens on the final
        // count.
        Start();
        if (before) before();
        ASSERT_TRUE(PlayToLevelBegin(watch));
        ASSERT_TRUE(PlayToEndOfIntro());
        GameLoop::AddStatPoint(statPoints, true);
        OpenWindow();
    }
    // The result is false if the story is still running after 15 seconds, so callers assert on it.
    bool PlayToEndOfIntro() {
        return RunUntil([] { return !game::BegController::IsStoryOngoing(); }, 15.0f);
    }
    void OpenWindow() {
        TapOn(Object("StatsButton"));
        // Gives the window time to finish fading; the tests compare alpha with exactly 1 and 0
        // afterwards.
        RunFor(0.3f);
    }
    engine::GameObject& Row(int statIndex) { return Object(kRows[statIndex]); }
    engine::GameObject& Upgrade(int statIndex) {
        return Row(statIndex).transform().Find("Upgrade")->gameObject();
    }
    game::StatButtonBase& Button(int statIndex) {
        return *Upgrade(statIndex).GetComponent<game::StatButtonBase>();
    }
    // The free-level offer is a child of the upgrade button, not of the row.
    engine::GameObject& Unlock(int statIndex) {
        return Upgrade(statIndex).transform().Find("Unlock")->gameObject();
    }
    std::string TextOf(int statIndex, std::string_view name) {
        return Row(statIndex)
            .transform()
            .Find(name)
            ->gameObject()
            .GetComponent<engine::Text>()
            ->text;
    }
    // The bar shows the level as the width of the fill: 480 at level 40, which makes 12 for each
    // level.
    float BarWidth(int statIndex) {
        engine::Transform& back = *Row(statIndex).transform().Find("BarBack");
        return back.Find("Fill")->gameObject().GetComponent<engine::UIRect>()->sizeDelta().x;
    }
    // Holds a finger on the button for that long, then lifts it.
    void Hold(engine::GameObject& element, float seconds) {
        // The position is taken before the press, and the last Step lets the release be handled
        // before the caller reads any stat.
        const glm::vec3 at = element.transform().position();
        engine::Input::Press(0, {at.x, at.y});
        RunFor(seconds);
        engine::Input::Release(0);
        Step();
    }

    shell_tests::LevelBeginWatch watch;
    // Recording starts with the fixture, before the game does, so a count of 0 or 1 covers the
    // whole run up to the check.
    BusRecorder bus{{EventName::StatsWindowShown, EventName::StatsWindowHidden,
                     EventName::CustomAnalyticEventWithFloat, EventName::StatPointSpent}};
};

// The panel and the HUD trade places: whichever is shown has alpha 1 and blocks raycasts. Continue
// must restore all of it and let begging go on.
TEST_F(StatButtonTest, TheWindowOpensOverTheHudHoldsBeggingAndClosesWithContinue) {
    Play(2);
    auto& panel = *Object("StatsPanel").GetComponent<engine::CanvasGroup>();
    auto& hud = *Object("InGameHud").GetComponent<engine::CanvasGroup>();
    EXPECT_TRUE(panel.gameObject().activeSelf());
    EXPECT_EQ(panel.alpha(), 1.0f);
    EXPECT_TRUE(panel.blocksRaycasts);
    EXPECT_EQ(hud.alpha(), 0.0f);
    EXPECT_FALSE(hud.blocksRaycasts);
    // The intro is over by now, so it is the open window that keeps this true.
    EXPECT_TRUE(game::BegController::IsStoryOngoing());
    EXPECT_EQ(bus.Count(EventName::StatsWindowShown), 1);
    EXPECT_TRUE(Object("StatsBadge").activeSelf());
    EXPECT_EQ(Object("StatCount").GetComponent<engine::Text>()->text, "2");
    EXPECT_EQ(Object("StatPoints").GetComponent<engine::Text>()->text,
              "<color=green>2</color> POINTS AVAILABLE");

    TapOn(Object("Continue"));
    RunFor(0.3f);
    EXPECT_FALSE(panel.gameObject().activeSelf());
    EXPECT_EQ(hud.alpha(), 1.0f);
    EXPECT_TRUE(hud.blocksRaycasts);
    EXPECT_FALSE(game::BegController::IsStoryOngoing());
    EXPECT_EQ(bus.Count(EventName::StatsWindowHidden), 1);
}

// Play is not used here because it waits for the intro to end, and the locked phase during the
// intro is the point of the first half.
TEST_F(StatButtonTest, WhileAStoryRunsTheStatsButtonIsLockedAndTheWindowStaysShut) {
    Start();
    ASSERT_TRUE(PlayToLevelBegin(watch));
    ASSERT_TRUE(game::BegController::IsStoryOngoing());  // the chapter's intro
    auto& lock = *Object("StatsButton").GetComponent<engine::CanvasGroup>();
    EXPECT_FALSE(lock.interactable);
    // The same tap that opens the window later has no effect while the lock is not interactable.
    OpenWindow();
    EXPECT_FALSE(Object("StatsPanel").activeSelf());
    EXPECT_EQ(bus.Count(EventName::StatsWindowShown), 0);
    EXPECT_TRUE(game::BegController::IsStoryOngoing());

    ASSERT_TRUE(PlayToEndOfIntro());
    EXPECT_TRUE(lock.interactable);
    OpenWindow();
    EXPECT_TRUE(Object("StatsPanel").activeSelf());
    EXPECT_EQ(bus.Count(EventName::StatsWindowShown), 1);
    EXPECT_TRUE(game::BegController::IsStoryOngoing());  // the open window holds begging
    TapOn(Object("Continue"));
    RunFor(0.3f);
    EXPECT_FALSE(game::BegController::IsStoryOngoing());
    EXPECT_TRUE(lock.interactable);
}

// Four points pay for one level in each of the four rows, so the count ends at 0 and the badge
// goes away.
TEST_F(StatButtonTest, ATapBuysOneLevelOfItsStatForOnePoint) {
    Play(4);
    for (int index = 0; index < 4; ++index) {
        EXPECT_EQ(TextOf(index, "StepText"), "LV 1/40");
        // At level 1 of 40 the fill is 480 / 40 = 12 wide; after the purchase it is 24.
        EXPECT_NEAR(BarWidth(index), 480.0f / 40.0f, 0.01f);
        TapOn(Upgrade(index));
        RunFor(0.3f);
        EXPECT_EQ(Stats::GetStatByIndex(index), 2) << index;
        EXPECT_EQ(TextOf(index, "StepText"), "LV 2/40");
        EXPECT_EQ(TextOf(index, "LevelText"), "LV2");
        EXPECT_NEAR(BarWidth(index), 480.0f * 2.0f / 40.0f, 0.01f);
        const auto& text =
            bus.Last(EventName::CustomAnalyticEventWithFloat).As<game::PayloadList>();
        // The first item of the payload is the event text, ending in the stat index and the level
        // just reached, such as Upgrade0:2 for luck.
        EXPECT_EQ(text[0].As<std::string>(),
                  "InGame:CharacterUpgrades:Upgrade" + std::to_string(index) + ":2");
    }
    EXPECT_EQ(GameLoop::StatPoint(), 0);
    // The particle effect plays once for each purchase.
    EXPECT_EQ(Object("NewBegParticle").GetComponent<engine::ParticleSystem>()->playCount(), 4);
    EXPECT_FALSE(Object("StatsBadge").activeSelf());
    EXPECT_EQ(Object("StatPoints").GetComponent<engine::Text>()->text, "0 POINTS AVAILABLE");
}

// The saved levels sit one below a step, so a single purchase moves the derived value: luck 9 to
// 10 lifts the minimum drop from 0 to 1, and merge 2 to 3 lifts the maximum from 3 to 4.
TEST_F(StatButtonTest, EachStatFeedsItsReader) {
    Play(4, [] {
        game::QVRemoteConfig::SetDefaultEnergy(10);
        Stats::SetMinDrop(9);
        Stats::SetMaxMerge(2);
    });
    // Read after Play, so the energy of level 1 is already counted and one purchase adds exactly
    // 1.
    const int energyBefore = game::QVRemoteConfig::UsableUserEnergy();
    for (int index = 0; index < 4; ++index) {
        TapOn(Upgrade(index));
        RunFor(0.3f);
    }
    EXPECT_EQ(Stats::MinDropValue(), 1);   // luck 10
    EXPECT_EQ(Stats::MaxMergeValue(), 4);  // merge 3
    EXPECT_EQ(Stats::CrowdLevel(), 2);
    EXPECT_EQ(game::QVRemoteConfig::UsableUserEnergy(), energyBefore + 1);
}

// The press itself buys the first level (1 to 2). Checks at about 0.15, 0.25 and 0.45 seconds then
// find 2, 3 and 4, which puts the repeats near 0.2 and 0.4 seconds.
TEST_F(StatButtonTest, HoldingWithThreePointsBuysThreeLevelsAFifthOfASecondApart) {
    Play(3);
    const glm::vec3 at = Upgrade(1).transform().position();
    engine::Input::Press(0, {at.x, at.y});
    Step();
    EXPECT_EQ(Stats::MaxMerge(), 2);
    RunFor(0.15f);
    EXPECT_EQ(Stats::MaxMerge(), 2);
    RunFor(0.1f);
    EXPECT_EQ(Stats::MaxMerge(), 3);
    RunFor(0.2f);
    EXPECT_EQ(Stats::MaxMerge(), 4);
    // The finger stays down for another second, but the three points are spent, so the level must
    // stay at 4.
    RunFor(1.0f);
    engine::Input::Release(0);
    Step();
    EXPECT_EQ(Stats::MaxMerge(), 4);
    EXPECT_EQ(GameLoop::StatPoint(), 0);
    EXPECT_FALSE(Button(1).button->interactable);
}

// With ten points, running out cannot be what ends the repeat. Holding for 0.3 seconds buys at the
// press and once more at 0.2 seconds, taking the level from 1 to 3.
TEST_F(StatButtonTest, LiftingOrLeavingTheButtonStopsTheRepeat) {
    Play(10);
    Hold(Upgrade(2), 0.3f);
    EXPECT_EQ(Stats::CrowdLevel(), 3);
    const glm::vec3 at = Upgrade(2).transform().position();
    engine::Input::Press(0, {at.x, at.y});
    Step();
    // The press has bought level 4. Sliding 400 units to the left takes the finger off the button,
    // so the second that follows buys nothing although the finger is still down.
    engine::Input::Move(0, {at.x - 400, at.y});
    RunFor(1.0f);
    engine::Input::Release(0);
    Step();
    EXPECT_EQ(Stats::CrowdLevel(), 4);
}

TEST_F(StatButtonTest, WithoutPointsTheFreeLevelIsOfferedAndRaisesTheStatAlone) {
    Play(0);
    EXPECT_FALSE(Button(0).button->interactable);
    EXPECT_TRUE(Unlock(0).activeSelf());
    // Reports a completed ad straight to the reward component, so no ad has to be shown.
    Unlock(0).GetComponent<game::RewardedItem>()->OnRewardedAdCompleted(true);
    Step();
    EXPECT_EQ(Stats::MinDrop(), 2);
    EXPECT_EQ(GameLoop::StatPoint(), 0);
    // The spending event is sent for a free level too, although the point count stays at 0.
    EXPECT_EQ(bus.Last(EventName::StatPointSpent).As<int>(), 0);

    // The window is still open: a point that arrives now must enable the button and withdraw the
    // offer without reopening it.
    GameLoop::AddStatPoint(1, true);
    EXPECT_TRUE(Button(0).button->interactable);
    EXPECT_FALSE(Unlock(0).activeSelf());
}

// One second is time for several purchases, but the first takes energy from 39 to 40 and ends the
// repeat, so four of the five points remain.
TEST_F(StatButtonTest, AtTheMaximumTheButtonShowsMaxAndNothingRaisesTheStatFurther) {
    Play(5, [] { Stats::SetMaxEnergy(39); });
    Hold(Upgrade(3), 1.0f);
    EXPECT_EQ(Stats::MaxEnergy(), 40);
    EXPECT_EQ(GameLoop::StatPoint(), 4);
    game::StatButtonBase& button = Button(3);
    EXPECT_EQ(button.buttonText->text, "MAX");
    EXPECT_FALSE(button.button->interactable);
    EXPECT_FALSE(button.enabled());
    EXPECT_FALSE(Unlock(3).activeSelf());
    // A free level paid late, after the offer went away, still keeps the stat at its maximum.
    Unlock(3).GetComponent<game::RewardedItem>()->OnRewardedAdCompleted(true);
    EXPECT_EQ(Stats::MaxEnergy(), 40);
}

// Pressing the button removes the hint and saves a flag under its key. The flag outlives Restart,
// which is why the hint is missing when the window is opened again.
TEST_F(StatButtonTest, TheHintHandGoesForGoodOnceItsButtonIsPressed) {
    Play(2);
    engine::GameObject* hint = engine::GameObject::Find("LuckUpgradeHint");
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->GetComponent<engine::Image>()->enabled());
    TapOn(Upgrade(0));
    Step();
    EXPECT_EQ(engine::GameObject::Find("LuckUpgradeHint"), nullptr);
    EXPECT_EQ(engine::PrefsStore::GetInt("LuckUpgradeHintTutorialKey", 0), 1);
    Restart();
    ASSERT_TRUE(PlayToLevelBegin(watch));
    ASSERT_TRUE(PlayToEndOfIntro());
    OpenWindow();
    EXPECT_EQ(engine::GameObject::Find("LuckUpgradeHint"), nullptr);
}

// Steps up to the one reached have full alpha, the next has half, and the current one is enlarged
// to 1.25. Luck 9 stands on step 1; luck 10 reaches step 2.
TEST_F(StatButtonTest, LuckStepsLightUpToTheLevelAndANewStepShowsLevelUp) {
    Play(2, [] { Stats::SetMinDrop(9); });
    RunFor(0.2f);
    auto alpha = [](int step) {
        return Object("LuckStep" + std::to_string(step))
            .GetComponent<engine::CanvasGroup>()
            ->alpha();
    };
    auto scale = [](int step) {
        return Object("LuckStep" + std::to_string(step)).transform().localScale().x;
    };
    EXPECT_EQ(alpha(1), 1.0f);
    EXPECT_EQ(alpha(2), 0.5f);
    EXPECT_NEAR(scale(1), 1.25f, 1e-4f);
    EXPECT_EQ(Object("LuckStep1").GetComponent<engine::Text>()->text, "$1");

    // A separate recorder made at this point leaves out messages sent during the intro and the
    // opening of the window.
    BusRecorder messages{{EventName::ScreenMessage}};
    TapOn(Upgrade(0));
    RunFor(0.3f);
    EXPECT_EQ(alpha(2), 1.0f);
    EXPECT_EQ(alpha(3), 0.5f);
    EXPECT_NEAR(scale(1), 1.0f, 1e-4f);
    EXPECT_NEAR(scale(2), 1.25f, 1e-4f);
    EXPECT_EQ(messages.Count(EventName::ScreenMessage), 1);

    TapOn(Upgrade(0));  // luck 11: no new step
    RunFor(0.3f);
    EXPECT_EQ(messages.Count(EventName::ScreenMessage), 1);
}

// Each label is the default energy plus the step number, 11 to 14 here. The sprite tag is markup,
// so the plain text is the number alone.
TEST_F(StatButtonTest, EnergyStepsShowTheBankAtEachStep) {
    Play(0, [] { game::QVRemoteConfig::SetDefaultEnergy(10); });
    for (int step = 1; step <= 4; ++step) {
        const auto& text =
            Object("EnergyStep" + std::to_string(step)).GetComponent<engine::Text>()->text;
        EXPECT_EQ(text, std::to_string(10 + step) + "<sprite=0>");
        EXPECT_EQ(engine::RichText::Plain(text), std::to_string(10 + step));
    }
}

}  // namespace

// The rows are built after the level's start; opened before that, the window has them at once.
TEST_F(StatButtonTest, AWindowShownInTheFrameTheLevelBeginsHasItsRowsAndItsWayBack) {
    Start();
    ASSERT_TRUE(PlayToLevelBegin(watch));
    engine::GameObject& panel = Object("StatsPanel");
    // The panel is switched on directly because the intro still locks the button that normally
    // opens it.
    panel.SetActive(true);
    for (int stat = 0; stat < 4; ++stat) {
        // The button must sit on the Upgrade object of its row and carry that row's index, or a
        // tap would raise another stat.
        EXPECT_EQ(&Button(stat).gameObject(), &Upgrade(stat));
        EXPECT_EQ(Button(stat).statIndex, stat);
    }
    auto* closer = Object("Continue").GetComponent<game::StatButton_Continue>();
    ASSERT_NE(closer, nullptr);
    // Continue needs both canvas groups to hide the panel and bring back the HUD, so its
    // references must already be set in this frame.
    EXPECT_EQ(closer->statPanelT.Get(), panel.GetComponent<engine::CanvasGroup>());
    EXPECT_EQ(closer->inGameCanvasGroup.Get(),
              Object("InGameHud").GetComponent<engine::CanvasGroup>());
    EXPECT_EQ(Object("StatCount").GetComponent<engine::Text>()->text,
              std::to_string(GameLoop::StatPoint()));
}
