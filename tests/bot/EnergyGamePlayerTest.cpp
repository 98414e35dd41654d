/*
 * Plays whole energy games with the scripted player and checks that the hand wins most of them.
 * Each play enters a game under a seed, PlayOut alternates hand and frame until the completion
 * event, and the win is judged from that event, the bus counts or the saved track. Stop and
 * bus.Clear must end each play, because PlayOut takes a completion already on the bus for the end
 * of the new game.
 */
#include "bot/ScriptedPlayer.h"
#include "game/minigames/EnergyGameResult.h"
#include "tests/minigames/EnergyGameRun.h"

#include <string>

namespace {

using game::EnergyGameResult;
using game::EventName;

// The scripted player dropped into an energy game, as the energy panel sends it there.
class EnergyGamePlayerTest : public minigame_tests::EnergyGameRun {
protected:
    // Plays with the hand until the game ends (or the frames run out); the result, if it ended.
    std::optional<EnergyGameResult> PlayOut(bot::ScriptedPlayer& hand, int frames) {
        for (int i = 0; i < frames && bus.Count(EventName::EnergyGameCompleted) == 0; ++i) {
            hand.BeforeFrame();
            Step();
        }
        if (bus.Count(EventName::EnergyGameCompleted) == 0) return std::nullopt;
        return bus.Last(EventName::EnergyGameCompleted).As<EnergyGameResult>();
    }
};

TEST_F(EnergyGamePlayerTest, HoldsForTheGapBetweenTowersAndMostlyReachesTheFinish) {
    int wins = 0;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        EnterGame("Plank", static_cast<std::uint32_t>(seed));
        bot::ScriptedPlayer hand({.seed = seed});
        const auto result = PlayOut(hand, 60 * 60);
        // Running out of the 3600 frames gives no result and ends the whole test here, naming the
        // seed.
        ASSERT_TRUE(result) << seed;
        EXPECT_EQ(result->Item2, "Plank");
        // A win needs one EnergyCollected event for every 5 in Item1: 20 needs exactly 4.
        if (result->Item1 > 0 && bus.Count(EventName::EnergyCollected) == result->Item1 / 5) ++wins;
        Stop();
        bus.Clear();
    }
    EXPECT_GE(wins, 4);
}

TEST_F(EnergyGamePlayerTest, HooksTheDriftCarRoundItsCornersAndMostlyWinsEveryTrack) {
    int wins = 0;
    int plays = 0;
    for (std::uint64_t seed = 1; seed <= 3; ++seed)
        for (int track = 0; track < 3; ++track) {
            // Put before the game is entered, so the play doesn't depend on the track saved by the
            // one before.
            saved.Put("DriftGameLevelIndexPrefs", track);
            EnterGame("Car Game", static_cast<std::uint32_t>(seed));
            bot::ScriptedPlayer hand({.seed = seed});
            const auto result = PlayOut(hand, 60 * 60);
            ASSERT_TRUE(result) << seed << " track " << track;
            EXPECT_EQ(result->Item2, "Drift");
            // A win moves the saved track on.
            const engine::PrefValue* next = saved.Find("DriftGameLevelIndexPrefs");
            // From track 2 the next is (2 + 1) % 3 = 0; a missing or unchanged index is no win.
            if (next && std::get<int>(*next) == (track + 1) % 3) ++wins;
            ++plays;
            Stop();
            bus.Clear();
        }
    EXPECT_GE(wins, plays - 1);
}

}  // namespace
