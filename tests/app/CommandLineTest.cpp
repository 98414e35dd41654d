/*
 * Checks the command line parser from outside: argument lists go in, and either a filled
 * CommandLine or the text of a thrown UsageError comes out. The accepting tests compare single
 * fields of the result and parse an empty list to see the defaults. The refusing test sends its
 * cases through RefusalOf, which turns the exception into a string, so one table can hold
 * arguments and expected wording side by side.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using app::ParseCommandLine;
using app::UsageError;

// Gives the refusal's text, or "accepted" when parsing succeeds, so a case that should have been
// refused fails with a readable difference. An exception of another type passes through and fails
// the test.
std::string RefusalOf(const std::vector<std::string_view>& args) {
    try {
        ParseCommandLine(args);
    } catch (const UsageError& e) {
        return e.what();
    }
    return "accepted";
}

TEST(CommandLineTest, ReadsEveryFlagWithItsValue) {
    // Both spellings are mixed on purpose: a value as the next argument ("--levels", "3") and one
    // joined by an equals sign ("--offers=accept").
    const app::CommandLine line = ParseCommandLine(
        {"--save", "a.db", "--levels", "3", "--seconds", "90.5", "--speed", "2", "--seed",
         "18446744073709551615", "--offers=accept", "--energy=refill", "--house=upgrade", "--trace",
         "--verbose", "--ads=skipped", "--consent-dialog"});
    EXPECT_EQ(line.saveFile, "a.db");
    EXPECT_EQ(line.goal.levels, 3);
    // 90.5 and 2 have exact binary forms, so plain equality holds.
    EXPECT_EQ(line.goal.seconds, 90.5f);
    EXPECT_EQ(line.goal.speed, 2.0f);
    // This is 2^64 - 1, the largest unsigned 64-bit value; a detour through a signed integer or a
    // double would change it.
    EXPECT_EQ(line.goal.style.seed, 18446744073709551615ull);
    EXPECT_TRUE(line.goal.style.acceptRewardedOffers);
    EXPECT_EQ(line.goal.style.energyWay, bot::PlayStyle::EnergyWay::Refill);
    EXPECT_EQ(line.goal.style.house, bot::HousePlan::Upgrade);
    EXPECT_TRUE(line.goal.trace);
    EXPECT_TRUE(line.verbose);
    // Skipped ads are still available, just not watched to the end, which keeps this setting apart
    // from "unavailable".
    EXPECT_TRUE(line.services.ads.available);
    EXPECT_FALSE(line.services.ads.watched);
    EXPECT_TRUE(line.services.consentDialog);
    EXPECT_FALSE(line.help);
}

// In the window a person plays until it is closed; with --bot the scripted player plays, and a
// goal asked for still holds.
TEST(CommandLineTest, TheWindowPlaysUntilClosedUnlessAGoalIsAsked) {
    EXPECT_FALSE(ParseCommandLine({}).window);
    EXPECT_TRUE(ParseCommandLine({}).goal.scripted);
    // Levels() works out the goal when none is asked for: 1 without a window, -1 for a person in
    // one, and the given number otherwise.
    EXPECT_EQ(ParseCommandLine({}).goal.Levels(), 1);
    const app::CommandLine person = ParseCommandLine({"--window"});
    EXPECT_TRUE(person.window);
    EXPECT_FALSE(person.goal.scripted);
    EXPECT_EQ(person.goal.Levels(), -1);
    // --bot comes before --window here, so its need for a window can't be judged at the moment it
    // is read.
    const app::CommandLine bot = ParseCommandLine({"--bot", "--window", "--levels", "2"});
    EXPECT_TRUE(bot.goal.scripted);
    EXPECT_EQ(bot.goal.Levels(), 2);
}

// Range ends are inclusive, and each default equals its spelled-out choice, as with no --energy
// and --energy=games.
TEST(CommandLineTest, TheLimitsOfARangeAreAccepted) {
    EXPECT_EQ(ParseCommandLine({"--levels", "0"}).goal.levels, 0);
    EXPECT_EQ(ParseCommandLine({"--speed", "0.01"}).goal.speed, 0.01f);
    EXPECT_EQ(ParseCommandLine({"--speed", "1000"}).goal.speed, 1000.0f);
    EXPECT_EQ(ParseCommandLine({"--seconds", "604800"}).goal.seconds, 604800.0f);
    EXPECT_FALSE(ParseCommandLine({"--offers=decline"}).goal.style.acceptRewardedOffers);
    EXPECT_EQ(ParseCommandLine({}).goal.style.energyWay, bot::PlayStyle::EnergyWay::Games);
    EXPECT_EQ(ParseCommandLine({"--energy=games"}).goal.style.energyWay,
              bot::PlayStyle::EnergyWay::Games);
    EXPECT_EQ(ParseCommandLine({}).goal.style.house, bot::HousePlan::Leave);
    EXPECT_EQ(ParseCommandLine({"--house=leave"}).goal.style.house, bot::HousePlan::Leave);
    EXPECT_TRUE(ParseCommandLine({"-h"}).help);
}

// Each refusal names the argument, what it wants and what it got.
TEST(CommandLineTest, AWrongArgumentSaysWhichAndWhy) {
    // Several cases sit at an edge: 99999999999 doesn't fit a 32-bit int, "1.5" starts with a
    // valid whole number, and nan compares false with both limits, so it needs a check that fails
    // on false comparisons. A missing value and an empty one are told apart for --save.
    const struct {
        std::vector<std::string_view> args;
        std::string refusal;
    } cases[] = {
        {{"--levels", "-1"}, "--levels wants a whole number of 0 or more, got -1"},
        {{"--levels", "two"}, "--levels wants a whole number of 0 or more, got two"},
        {{"--levels", "1.5"}, "--levels wants a whole number of 0 or more, got 1.5"},
        {{"--levels", "99999999999"},
         "--levels wants a whole number of 0 or more, got 99999999999"},
        {{"--levels"}, "--levels wants a whole number of 0 or more, got nothing"},
        {{"--speed", "1e-30"},
         "--speed wants a number from 0.01 to 1000 (times a phone's speed), got 1e-30"},
        {{"--speed", "0"},
         "--speed wants a number from 0.01 to 1000 (times a phone's speed), got 0"},
        {{"--speed", "1e30"},
         "--speed wants a number from 0.01 to 1000 (times a phone's speed), got 1e30"},
        {{"--speed", "nan"},
         "--speed wants a number from 0.01 to 1000 (times a phone's speed), got nan"},
        {{"--speed"}, "--speed wants a number (times a phone's speed), got nothing"},
        {{"--seconds", "0"},
         "--seconds wants a number of seconds above 0 and at most 604800 (a week), got 0"},
        {{"--seconds", "inf"},
         "--seconds wants a number of seconds above 0 and at most 604800 (a week), got inf"},
        {{"--seed", "-3"}, "--seed wants a whole number of 0 or more, got -3"},
        {{"--energy=ads"}, "--energy wants games or refill, got ads"},
        {{"--house=stay"}, "--house wants leave or upgrade, got stay"},
        {{"--offers=maybe"}, "--offers wants accept or decline, got maybe"},
        {{"--save"}, "--save wants a file name, got nothing"},
        {{"--save", ""}, "--save wants a file name, got an empty one"},
        {{"--ads=sometimes"}, "--ads takes watched, skipped or unavailable, not 'sometimes'"},
        {{"--level", "1"}, "unknown argument '--level'"},
        {{"--fresh", "--save", "a.db"}, "--save and --fresh don't go together"},
        {{"--bot"}, "--bot goes with --window (headless, the scripted player always plays)"},
    };
    // EXPECT lets the remaining cases run after a failure. The first argument labels the case, so
    // no case may have an empty list.
    for (const auto& c : cases) EXPECT_EQ(RefusalOf(c.args), c.refusal) << c.args.front();
}

}  // namespace
