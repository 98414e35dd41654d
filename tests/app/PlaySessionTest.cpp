#include "app/PlaySession.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/save/PrefsStore.h"
#include "engine/services/DeviceServices.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A run of the play session on a fresh game, its journal and summary kept as lines.
struct SessionRun {
    std::vector<std::string> lines;
    int exitCode = -1;
    int frames = 0;
};

SessionRun PlayFresh(const app::PlayGoal& goal) {
    engine::Log::SetEcho(false);
    auto player = app::StartGame(std::make_unique<engine::MemoryPrefs>(), {});
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&text, &size);
    SessionRun run;
    {
        app::PlaySession session(*player, goal, out);
        while (session.PlayFrame()) ++run.frames;
        EXPECT_FALSE(session.PlayFrame()) << "a stopped run plays on";
        run.exitCode = session.Finish();
    }
    std::fclose(out);
    std::istringstream lines(std::string(text, size));
    std::free(text);
    for (std::string line; std::getline(lines, line);) run.lines.push_back(line);
    engine::Log::SetEcho(true);
    return run;
}

std::size_t LineWith(const SessionRun& run, std::string_view fragment) {
    for (std::size_t i = 0; i < run.lines.size(); ++i)
        if (run.lines[i].find(fragment) != std::string::npos) return i;
    return run.lines.size();
}

// Two levels asked for, but level 2 has no chapter yet: the run stops at its begin.
TEST(PlaySessionTest, ARunStopsAtALevelThatHasNoChapterYet) {
    app::PlayGoal goal;
    goal.levels = 2;
    const SessionRun run = PlayFresh(goal);
    EXPECT_EQ(run.exitCode, 0);
    const std::size_t levelTwo = LineWith(run, "level 2 begins");
    ASSERT_LT(levelTwo, run.lines.size());
    EXPECT_NE(
        run.lines[levelTwo + 1].find(
            "level 2 is not built yet: scene 'Level02' has no chapter, so the run stops here"),
        std::string::npos);
    EXPECT_LT(LineWith(run, "Level 2, diamonds 31"), run.lines.size());
}

// The last card's payment brings the level's end: its line comes first, with the diamonds it pays.
TEST(PlaySessionTest, TheJournalPrintsEachCardsPaymentBeforeTheLevelEndItCauses) {
    const SessionRun run = PlayFresh({});
    const std::size_t end = LineWith(run, "level 1 ends: 5 cards paid");
    ASSERT_LT(end, run.lines.size());
    for (const char* card : {"Chapter1_WashFace", "Chapter1_Haircut", "Chapter1_Shave",
                             "Chapter1_Shoes", "Chapter1_Suit"})
        EXPECT_LT(LineWith(run, std::string("card '") + card + "' paid"), end) << card;
    const std::size_t suit = LineWith(run, "card 'Chapter1_Suit' paid");
    EXPECT_NE(run.lines.at(suit + 1).find("diamonds +10 = 26"), std::string::npos);
}

TEST(PlaySessionTest, AGoalOfNoLevelsStopsAtTheFirstLevelBegin) {
    app::PlayGoal goal;
    goal.levels = 0;
    const SessionRun run = PlayFresh(goal);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(LineWith(run, "level 1 begins") + 1, LineWith(run, "Scripted player:"));
}

}  // namespace
