/*
 * Plays the cup game in its own scene by tapping cups on the screen, and checks the energy paid,
 * the order of the machine's states and the mixing settings kept in the prefs. A test enters the
 * scene, runs the machine to a named state, taps a cup with or without a gift, and reads the
 * outcome from the event bus, the energy balance or the list of visited states. Table and machine
 * are looked up afresh on each call, so the helpers still work after Stop and a second EnterGame,
 * while the visited list keeps growing across both plays.
 */
#include "engine/core/Time.h"
#include "engine/rendering/Camera.h"
#include "engine/save/PrefsStore.h"
#include "game/minigames/EnergyGameResult.h"
#include "game/minigames/cups/Cup.h"
#include "game/minigames/cups/CupFSM.h"
#include "game/minigames/cups/CupManager.h"
#include "game/shell/GameLoop.h"
#include "game/shell/SceneCamera.h"
#include "tests/minigames/EnergyGameRun.h"

#include <string>
#include <vector>

namespace {

using game::Cup;
using game::CupManager;
using game::EnergyGameResult;
using game::EventName;
using game::GameLoop;

class CupGameTest : public minigame_tests::EnergyGameRun {
protected:
    CupManager& Table() { return *engine::FindObjectOfType<CupManager>(); }
    std::string State() {
        return std::string(engine::FindObjectOfType<game::CupFSM>()->Machine().ActiveStateName());
    }
    // Runs until the machine is in that state, noting every state passed on the way.
    bool RunToState(std::string_view state, float timeout = 20.0f) {
        // The state is sampled once per check and repeats in a row are merged, so a state that
        // came and went between two checks would not be noted.
        return RunUntil(
            [&] {
                const std::string now = State();
                if (visited.empty() || visited.back() != now) visited.push_back(now);
                return now == state;
            },
            timeout);
    }
    // Gives the first cup in table order whose gift matches, or null when there is none.
    Cup* CupWith(bool gift) {
        for (const auto& cup : Table().Cups())
            if ((CupManager::GiftUnder(*cup) != nullptr) == gift) return cup.Get();
        return nullptr;
    }
    void TapCup(const Cup& cup) {
        // The point 0.6 above the cup's origin is projected through the scene camera, so the tap
        // arrives in screen coordinates as a finger's would.
        const glm::vec3 at = game::SceneCamera::main()->WorldToScreenPoint(
            cup.transform().position() + glm::vec3(0.0f, 0.6f, 0.0f));
        TapScreen({at.x, at.y});
    }
    // Plays a round to its choice: the cup with a gift, or an empty one.
    void Choose(bool gift) {
        // A failed ASSERT leaves only this helper; the calling test goes on to its own next
        // assertion.
        ASSERT_TRUE(RunToState("CupOpenerState"));
        Cup* cup = CupWith(gift);
        ASSERT_NE(cup, nullptr);
        TapCup(*cup);
    }
    // Reads the latest completion, so after a second play in one test it gives that play's sum.
    const EnergyGameResult& Result() {
        return bus.Last(EventName::EnergyGameCompleted).As<EnergyGameResult>();
    }

    std::vector<std::string> visited;
};

TEST_F(CupGameTest, ThreeRoundsWonPayEachGiftAtOnceAndEndWithTheirSum) {
    EnterGame("Cup Game");
    EXPECT_EQ(minigame_tests::AnalyticsTexts(bus).back(), "InGame:EnergyGames:Started:Cups");
    GameLoop::SetEnergy(1.0f);
    for (int round = 1; round <= 3; ++round) {
        Choose(true);
        ASSERT_TRUE(RunToState(round < 3 ? "CupInitializerState" : "CupGameFinishedState"));
        // The balance starts at 1 and must read 11, 21 and 31 after the rounds, which shows that
        // each gift is paid in its round and not in one sum at the end.
        EXPECT_FLOAT_EQ(GameLoop::Energy(), 1.0f + 10.0f * static_cast<float>(round));
        EXPECT_EQ(Table().Round(), round);
    }
    // Four states per round and the finishing one make 13 entries; the whole list is compared, so
    // a skipped or extra state fails too.
    EXPECT_EQ(visited,
              (std::vector<std::string>{"CupInitializerState", "CupMixerState", "CupOpenerState",
                                        "ShowEarnedGiftState", "CupInitializerState",
                                        "CupMixerState", "CupOpenerState", "ShowEarnedGiftState",
                                        "CupInitializerState", "CupMixerState", "CupOpenerState",
                                        "ShowEarnedGiftState", "CupGameFinishedState"}));
    ASSERT_EQ(bus.Count(EventName::EnergyGameCompleted), 1);
    EXPECT_EQ(Result().Item1, 30);
    EXPECT_EQ(Result().Item2, "Cups");
    EXPECT_EQ(bus.Count(EventName::EnergyCollected), 3);
}

TEST_F(CupGameTest, AnEmptyCupEndsThePlayWithWhatWasWon) {
    EnterGame("Cup Game");
    Choose(false);
    ASSERT_TRUE(RunToState("CupGameFinishedState"));
    EXPECT_EQ(visited.back(), "CupGameFinishedState");
    // The entry before the last tells by which way the machine reached its end.
    EXPECT_EQ(visited[visited.size() - 2], "CupSelectWrongGiftState");
    EXPECT_EQ(Result().Item1, 0);
    Stop();

    EnterGame("Cup Game");
    for (int won = 0; won < 2; ++won) {
        Choose(true);
        ASSERT_TRUE(RunToState("CupInitializerState"));
    }
    // Losing the third round keeps the two gifts won before it: 2 * 10 = 20.
    Choose(false);
    ASSERT_TRUE(RunToState("CupGameFinishedState"));
    EXPECT_EQ(Result().Item1, 20);
}

TEST_F(CupGameTest, AGiftThatPaysNothingCountsAsAnEmptyCup) {
    EnterGame("Cup Game");
    ASSERT_TRUE(RunToState("CupOpenerState"));
    Cup* cup = CupWith(true);
    ASSERT_NE(cup, nullptr);
    // The gift stays under the cup and only its amount changes, so the machine must branch on what
    // is paid and not on whether a gift is there.
    static_cast<game::EnergyGift*>(CupManager::GiftUnder(*cup))->amount = 0.0f;
    TapCup(*cup);
    ASSERT_TRUE(RunToState("CupGameFinishedState", 5.0f)) << "the machine never stalls";
    EXPECT_EQ(visited[visited.size() - 2], "CupSelectWrongGiftState");
    EXPECT_EQ(Result().Item1, 0);
}

TEST_F(CupGameTest, ATapOnACupSlowsTimeForHalfASecondAndTapsBesideItAreIgnored) {
    EnterGame("Cup Game");
    ASSERT_TRUE(RunToState("CupOpenerState"));
    TapScreen({60.0f, 60.0f});  // the floor
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(State(), "CupOpenerState");
    TapCup(*CupWith(true));
    EXPECT_LT(engine::Time::timeScale(), 0.6f);
    // Running 0.6 seconds outlasts the half second of slow time, after which the scale must be
    // exactly 1 again.
    RunFor(0.6f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(CupGameTest, EveryMixingIsFasterWithOneSwapMoreDownToItsSavedBounds) {
    EnterGame("Cup Game");
    // The gifts go under the first cups before the mixing hides where they are.
    ASSERT_TRUE(RunToState("CupMixerState"));
    EXPECT_NE(CupManager::GiftUnder(*Table().Cups()[0]), nullptr);
    EXPECT_NE(CupManager::GiftUnder(*Table().Cups()[1]), nullptr);
    EXPECT_EQ(CupManager::GiftUnder(*Table().Cups()[2]), nullptr);
    // Each mixing takes 0.015 off the duration and adds one swap: 0.485 with 6 swaps, then 0.47
    // with 7. Both values are already saved when the mixing state is first seen.
    EXPECT_NEAR(engine::PrefsStore::GetFloat("MixDurationPrefs"), 0.485f, 1e-6f);
    EXPECT_EQ(engine::PrefsStore::GetInt("MixerCountPrefs"), 6);
    Choose(true);
    ASSERT_TRUE(RunToState("CupMixerState"));
    EXPECT_NEAR(engine::PrefsStore::GetFloat("MixDurationPrefs"), 0.47f, 1e-6f);
    EXPECT_EQ(engine::PrefsStore::GetInt("MixerCountPrefs"), 7);
    Stop();

    // Across plays, near the bounds.
    saved.Put("MixDurationPrefs", 0.26f);
    saved.Put("MixerCountPrefs", 20);
    EnterGame("Cup Game");
    ASSERT_TRUE(RunToState("CupMixerState"));
    // One more step from 0.26 would give 0.245, so the duration stops at 0.25, and the swap count
    // stays at 20.
    EXPECT_FLOAT_EQ(engine::PrefsStore::GetFloat("MixDurationPrefs"), 0.25f);
    EXPECT_EQ(engine::PrefsStore::GetInt("MixerCountPrefs"), 20);
}

TEST_F(CupGameTest, AKillAfterAWonRoundKeepsItsEnergyAndTheRestartLandsInTheLevel) {
    EnterGame("Cup Game");
    GameLoop::SetEnergy(0.0f);
    Choose(true);
    ASSERT_TRUE(RunToState("CupInitializerState"));
    const float paid = GameLoop::Energy();
    EXPECT_GE(paid, 10.0f);
    // The restart comes while the next round is being set up, before the play has completed, so
    // the energy can only have been kept by the round's own payment.
    Restart();
    shell_tests::LevelBeginWatch watch;
    ASSERT_TRUE(PlayToLevelBegin(watch, 10.0f));
    EXPECT_EQ(shell_tests::ActiveScene(), "Level01_RestaurantEntrance");
    EXPECT_FLOAT_EQ(GameLoop::Energy(), paid);
}

}  // namespace
