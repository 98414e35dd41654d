#include "app/PlaySession.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/save/PrefsStore.h"
#include "engine/services/DeviceServices.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// A run of the play session on a fresh game, its journal and summary kept as lines.
struct SessionRun {
    std::vector<std::string> lines;
    int exitCode = -1;
    int frames = 0;
};

SessionRun PlaySaved(const app::PlayGoal& goal, std::unique_ptr<engine::PrefsBackend> save,
                     const engine::DeviceServiceOptions& services = {}) {
    engine::Log::SetEcho(false);
    auto player = app::StartGame(std::move(save), services);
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

SessionRun PlayFresh(const app::PlayGoal& goal) {
    return PlaySaved(goal, std::make_unique<engine::MemoryPrefs>());
}

// The remote configuration as shipped, with the bedroom chapter switched on or off.
engine::DeviceServiceOptions WithBedroom(bool on) {
    std::ifstream in(SPARECHANGE_DATA_DIR "/remote_values.json");
    std::ostringstream text;
    text << in.rdbuf();
    std::string values = text.str();
    const std::string off = "\"EnableBedroom\": \"false\"";
    const auto at = values.find(off);
    EXPECT_NE(at, std::string::npos);
    if (on && at != std::string::npos)
        values.replace(at, off.size(), "\"EnableBedroom\": \"true\"");
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("remote-bedroom-" + std::to_string(::getpid()) + (on ? "-on" : "-off") + ".json");
    std::ofstream(file) << values;
    engine::DeviceServiceOptions services;
    services.remoteValuesFile = file.string();
    return services;
}

std::size_t LineWith(const SessionRun& run, std::string_view fragment, std::size_t from = 0) {
    for (std::size_t i = from; i < run.lines.size(); ++i)
        if (run.lines[i].find(fragment) != std::string::npos) return i;
    return run.lines.size();
}

// From a fresh profile through the first chapters, with the house visited after the restaurant
// and after the limousine, past the bedroom (off by default) or through it (switched on), and
// through the hangover to level 13's begin.
void ExpectAFreshRunToLevelThirteen(bool bedroom) {
    auto save = std::make_unique<engine::MemoryPrefs>();
    app::PlayGoal goal;
    goal.levels = bedroom ? 12 : 11;
    const engine::DeviceServiceOptions services = WithBedroom(bedroom);
    const SessionRun run = PlaySaved(goal, std::move(save), services);
    std::filesystem::remove(services.remoteValuesFile);
    EXPECT_EQ(run.exitCode, 0);
    std::vector<std::string> steps{
        "level 1 ends",          "level 2 begins", "level 2 ends", "enters the meta house",
        "leaves the meta house", "level 3 begins", "level 3 ends", "level 4 begins",
        "level 4 ends",          "level 5 begins", "level 5 ends"};
    if (bedroom) steps.insert(steps.end(), {"level 6 begins", "level 6 ends"});
    steps.insert(steps.end(),
                 {"level 7 begins", "level 7 ends", "level 8 begins", "level 8 ends",
                  "level 9 begins", "level 9 ends", "level 10 begins", "level 10 ends",
                  "level 11 begins", "level 11 ends", "enters the meta house",
                  "leaves the meta house", "level 12 begins", "level 12 ends", "level 13 begins"});
    std::size_t at = 0;
    for (const std::string& step : steps) {
        at = LineWith(run, step, at);
        ASSERT_LT(at, run.lines.size()) << step;
    }
    EXPECT_EQ(LineWith(run, "level 6 begins") < run.lines.size(), bedroom);
    EXPECT_LT(LineWith(run, "Level 13, diamonds"), run.lines.size());
}

TEST(PlaySessionTest, AFreshGamePlaysPastTheBedroomThroughTheHangoverToLevelThirteen) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP()
        << "twelve chapters take minutes in a sanitized build; the release suite plays them";
#endif
    ExpectAFreshRunToLevelThirteen(false);
}

TEST(PlaySessionTest, AFreshGameWithTheBedroomOnPlaysItBetweenLevelsFiveAndSeven) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP()
        << "twelve chapters take minutes in a sanitized build; the release suite plays them";
#endif
    ExpectAFreshRunToLevelThirteen(true);
}

// Saved at the beach, the scripted player plays the beach, the shark attack and the beach night
// to level 16's begin. A game saved that far has no earlier progress to lean on (character
// level, stats), so the run is given all the time it needs.
TEST(PlaySessionTest, FromTheBeachThePlayerPlaysTheThreeSeaChaptersToLevelSixteen) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP()
        << "three chapters take minutes in a sanitized build; the release suite plays them";
#endif
    auto save = std::make_unique<engine::MemoryPrefs>();
    save->Put("CurrentLevel", 13);
    app::PlayGoal goal;
    goal.levels = 3;
    goal.seconds = 20000.0f;
    const SessionRun run = PlaySaved(goal, std::move(save));
    EXPECT_EQ(run.exitCode, 0);
    std::size_t at = 0;
    for (const char* step : {"level 13 begins", "level 13 ends", "level 14 begins", "level 14 ends",
                             "level 15 begins", "level 15 ends", "level 16 begins"}) {
        at = LineWith(run, step, at);
        ASSERT_LT(at, run.lines.size()) << step;
    }
}

// Saved at the market, the scripted player plays both market episodes, the escape leads into the
// meta house, and leaving it the game begins level 20 with chapter one again.
TEST(PlaySessionTest, FromTheMarketThePlayerPlaysTheLastTwoChaptersIntoTheNextRound) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "two chapters take minutes in a sanitized build; the release suite plays them";
#endif
    auto save = std::make_unique<engine::MemoryPrefs>();
    save->Put("CurrentLevel", 18);
    app::PlayGoal goal;
    goal.levels = 2;
    goal.seconds = 20000.0f;
    const SessionRun run = PlaySaved(goal, std::move(save));
    EXPECT_EQ(run.exitCode, 0);
    std::size_t at = 0;
    for (const char* step : {"level 18 begins", "level 18 ends", "level 19 begins", "level 19 ends",
                             "enters the meta house", "leaves the meta house",
                             "scene 1 'Level01_RestaurantEntrance' loaded", "level 20 begins"}) {
        at = LineWith(run, step, at);
        ASSERT_LT(at, run.lines.size()) << step;
    }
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
    EXPECT_NE(run.lines.at(suit + 1).find("diamonds +10 = 46"), std::string::npos);
}

// Quests done in chapter one are collected in the quest panel: each prize is paid just before
// its collection is told, and the summary counts the collections.
TEST(PlaySessionTest, TheScriptedPlayerCollectsTheQuestPrizesItEarns) {
    const SessionRun run = PlayFresh({});
    int collected = 0;
    for (std::size_t i = 0; i < run.lines.size(); ++i) {
        const std::string& line = run.lines[i];
        const std::size_t at = line.find("collects the prize of quest '");
        if (at == std::string::npos) continue;
        ++collected;
        const std::size_t nameAt = at + std::string_view("collects the prize of quest ").size();
        const std::size_t nameEnd = line.find("': ", nameAt);
        ASSERT_NE(nameEnd, std::string::npos) << line;
        const std::string quest = line.substr(nameAt, nameEnd + 1 - nameAt);
        const std::string diamonds =
            line.substr(nameEnd + 3, line.find(' ', nameEnd + 3) - nameEnd - 3);
        EXPECT_LT(LineWith(run, "quest " + quest + " done"), i) << quest;
        ASSERT_GT(i, 0u);
        EXPECT_NE(run.lines[i - 1].find("diamonds +" + diamonds + " = "), std::string::npos)
            << run.lines[i - 1];
    }
    EXPECT_GE(collected, 1);
    EXPECT_LT(LineWith(run, fmt::format("{} quest prizes collected", collected)), run.lines.size());
}

TEST(PlaySessionTest, AGoalOfNoLevelsStopsAtTheFirstLevelBegin) {
    app::PlayGoal goal;
    goal.levels = 0;
    const SessionRun run = PlayFresh(goal);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(LineWith(run, "level 1 begins") + 1, LineWith(run, "Scripted player:"));
}

bool Has(const SessionRun& run, std::string_view fragment) {
    return LineWith(run, fragment) < run.lines.size();
}

// Chapter one from an almost empty small tank (as remote configuration's DefaultEnergy sets it).
SessionRun PlayFromAnEmptyTank(bot::PlayStyle::EnergyWay way, std::uint64_t seed,
                               float energy = 0.3f) {
    auto save = std::make_unique<engine::MemoryPrefs>();
    save->Put("DefaultEnergy", 1);
    save->Put("Energy", energy);
    app::PlayGoal goal;
    goal.levels = 1;
    goal.style.seed = seed;
    goal.style.energyWay = way;
    return PlaySaved(goal, std::move(save));
}

TEST(EmptyTankTest, ThePlayerTakesAnEnergyGameBringsEnergyBackAndFinishesTheChapter) {
    // Hands and tanks whose timing sends the energy panel's choice to road crossing, to the cups
    // and to the plank game.
    struct Start {
        std::uint64_t hand;
        float energy;
    };
    std::set<std::string> entered;
    for (const Start start : {Start{1, 0.3f}, Start{2, 0.2f}, Start{3, 0.3f}, Start{1, 0.05f}}) {
        const SessionRun run =
            PlayFromAnEmptyTank(bot::PlayStyle::EnergyWay::Games, start.hand, start.energy);
        const std::string seed =
            "seed " + std::to_string(start.hand) + ", energy " + std::to_string(start.energy);
        EXPECT_EQ(run.exitCode, 0) << seed;
        const std::size_t chose =
            LineWith(run, "out of energy: the scripted player plays an energy game");
        const std::size_t ended = LineWith(run, " energy earned", chose);
        const std::size_t back = LineWith(run, "back from the energy games with +", ended);
        const std::size_t levelEnd = LineWith(run, "level 1 ends", back);
        ASSERT_LT(chose, run.lines.size()) << seed;
        EXPECT_LT(ended, back) << seed;
        EXPECT_LT(back, levelEnd) << seed;
        EXPECT_LT(levelEnd, run.lines.size()) << seed;
        EXPECT_TRUE(Has(run, "level 2 begins")) << seed;
        EXPECT_FALSE(Has(run, "took the rewarded refill")) << seed;
        EXPECT_FALSE(Has(run, " 0 energy games played")) << seed;
        for (const char* game : {"'Crossy Road'", "'Cup Game'", "'Plank'", "'Car Game'"})
            if (Has(run, std::string("plays an energy game (") + game)) entered.insert(game);
    }
    EXPECT_TRUE(entered.count("'Crossy Road'"));
    EXPECT_TRUE(entered.count("'Cup Game'"));
    EXPECT_TRUE(entered.count("'Plank'") || entered.count("'Car Game'"));
}

TEST(EmptyTankTest, OnceTheCarChapterIsDoneThePanelMaySendThePlayerToTheDriftGame) {
    // A hand and tank whose timing sends the choice to road crossing first and then, with the
    // car chapter done, to the drift game.
    auto save = std::make_unique<engine::MemoryPrefs>();
    save->Put("DefaultEnergy", 1);
    save->Put("Energy", 0.1f);
    save->Put("IsStoryCompleted:FixCar", 1);
    app::PlayGoal goal;
    goal.levels = 1;
    goal.style.seed = 3;
    const SessionRun run = PlaySaved(goal, std::move(save));
    EXPECT_EQ(run.exitCode, 0);
    const std::size_t chose = LineWith(run, "plays an energy game ('Car Game'");
    const std::size_t ended = LineWith(run, "energy game Drift ends: ", chose);
    const std::size_t back = LineWith(run, "back from the energy games with +", ended);
    ASSERT_LT(chose, run.lines.size());
    EXPECT_LT(ended, back);
    EXPECT_LT(back, LineWith(run, "level 1 ends", back));
    EXPECT_TRUE(Has(run, "level 2 begins"));
}

TEST(EmptyTankTest, WithTheRefillWayThePlayerWatchesTheRefillInstead) {
    const SessionRun run = PlayFromAnEmptyTank(bot::PlayStyle::EnergyWay::Refill, 1);
    EXPECT_EQ(run.exitCode, 0);
    const std::size_t refill =
        LineWith(run, "out of energy: the scripted player took the rewarded refill, +");
    ASSERT_LT(refill, run.lines.size());
    EXPECT_LT(refill, LineWith(run, "level 1 ends"));
    EXPECT_TRUE(Has(run, "level 2 begins"));
    EXPECT_FALSE(Has(run, "plays an energy game"));
    EXPECT_TRUE(Has(run, "0 energy games played"));
    EXPECT_FALSE(Has(run, " 0 refills taken"));
}

}  // namespace
