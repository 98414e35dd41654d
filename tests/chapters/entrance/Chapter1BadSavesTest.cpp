// Saved numbers the game cannot use, met by a real start: each is warned about by key and put
// right, counters at the ends of int stop there, and chapter one still plays to its end.
#include "bot/ScriptedPlayer.h"
#include "engine/save/PrefsStore.h"
#include "game/economy/BegController.h"
#include "game/economy/CharacterLevelManager.h"
#include "game/economy/LetterController.h"
#include "game/economy/MoneySpawner.h"
#include "game/framework/SaveKeys.h"
#include "game/services/QVRemoteConfig.h"
#include "game/services/ReviewPopUp.h"
#include "game/shell/GameLoop.h"
#include "game/story/MoneySpendOnCard.h"
#include "tests/shell/ShellRun.h"

#include <fmt/format.h>

#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

using game::GameLoop;
namespace SaveKeys = game::SaveKeys;
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();
// Compares false with any number, so a check such as "at least zero" fails if the NaN gets
// through.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// One damaged or extreme save and what must come of it. The entries are stored before the game
// starts, and the last member is called after chapter one has ended, so it sees values that play
// has already changed.
struct BadSave {
    const char* name;
    std::vector<std::pair<std::string, engine::PrefValue>> saved;
    const char* warnedKey;        // nullptr: a value in range, nothing to say
    std::function<bool()> sound;  // the value the game holds after the chapter
};

// GoogleTest finds this by the type of its argument, so it has to stay in the namespace of
// BadSave. Failures then show the row's name instead of its raw bytes.
void PrintTo(const BadSave& c, std::ostream* out) {
    *out << c.name;
}

// The first card of the chapter, partly paid in slot 1.
std::vector<std::pair<std::string, engine::PrefValue>> Spend(int dollars) {
    // The amount belongs to a card by way of the slot, so both keys are saved: the card's name and
    // the dollars paid on it.
    return {{SaveKeys::MoneySpendCardName(1), std::string("Chapter1_WashFace")},
            {SaveKeys::MoneySpendOnCard(1), dollars}};
}

bool SpendIsSound() {
    const int spend = game::MoneySpendOnCard::MoneySpend(1);
    return spend >= 0 && spend <= 5;  // the card's goal
}

// An unusable level has to fall back to the first one, since finishing chapter one from there is
// what leads to two.
bool LevelIsTwo() {
    return GameLoop::Level() == 2;
}

bool BegLevelIsSound() {
    const int level = engine::PrefsStore::GetInt(SaveKeys::BegLevel, 0);
    // The upper bound is excluded, as the level is an index into a table with that many usable
    // entries.
    return level >= 0 && level < game::BegController::UsableBegCount;
}

bool ExperienceIsSound() {
    const int experience = engine::PrefsStore::GetInt(SaveKeys::CharacterExperience, 0);
    // The upper bound is included: experience equal to the required amount still counts as sound.
    return experience >= 0 && experience <= game::CharacterLevelManager::GetRequiredExperince();
}

bool Counted(std::string_view key, int least) {
    // The default of -1 lies below each minimum used in the table, 0 and 1, so a key missing from
    // the store fails the check instead of passing unnoticed.
    return engine::PrefsStore::GetInt(key, -1) >= least;
}

// The rows fall into two kinds. A value out of range names the key to be warned about; counters at
// kIntMin must then reach at least 1, which means they were reset and counted on during the
// chapter. A counter at kIntMax is in range and names no key; play adds to it, and it has to stop
// there and not wrap to a negative number. The letters are checked less strictly, for not being
// negative.
const BadSave kBadSaves[] = {
    {"SpendAboveTheGoal", Spend(1000), "MoneySpendOnCard1", SpendIsSound},
    {"SpendAtIntMax", Spend(kIntMax), "MoneySpendOnCard1", SpendIsSound},
    {"SpendAtIntMin", Spend(kIntMin), "MoneySpendOnCard1", SpendIsSound},
    {"NegativeSpend", Spend(-1), "MoneySpendOnCard1", SpendIsSound},
    {"BegLevelPastItsTable", {{std::string(SaveKeys::BegLevel), 7}}, "BegLevel", BegLevelIsSound},
    {"BegLevelAtIntMax", {{std::string(SaveKeys::BegLevel), kIntMax}}, "BegLevel", BegLevelIsSound},
    {"NegativeBegLevel", {{std::string(SaveKeys::BegLevel), -1}}, "BegLevel", BegLevelIsSound},
    {"LevelAtIntMax", {{std::string(SaveKeys::CurrentLevel), kIntMax}}, "CurrentLevel", LevelIsTwo},
    {"LevelPastTheCeiling",
     {{std::string(SaveKeys::CurrentLevel), GameLoop::LevelCeiling + 1}},
     "CurrentLevel",
     LevelIsTwo},
    {"LevelAtIntMin", {{std::string(SaveKeys::CurrentLevel), kIntMin}}, "CurrentLevel", LevelIsTwo},
    {"ExperienceAtIntMax",
     {{std::string(SaveKeys::CharacterExperience), kIntMax}},
     "CharacterExperience",
     ExperienceIsSound},
    {"ExperienceAtIntMin",
     {{std::string(SaveKeys::CharacterExperience), kIntMin}},
     "CharacterExperience",
     ExperienceIsSound},
    {"CharacterLevelAtIntMin",
     {{std::string(SaveKeys::CharacterLevel), kIntMin}},
     "CharacterLevel",
     [] { return Counted(SaveKeys::CharacterLevel, 1); }},
    {"CharacterLevelAtIntMax",
     {{std::string(SaveKeys::CharacterLevel), kIntMax}},
     nullptr,
     [] { return engine::PrefsStore::GetInt(SaveKeys::CharacterLevel) == kIntMax; }},
    {"MoneyCountAtIntMax",
     {{std::string(SaveKeys::MoneyCount), kIntMax}},
     nullptr,
     [] { return game::MoneySpawner::TotalSpawnedMoney() == kIntMax; }},
    {"MoneyCountAtIntMin",
     {{std::string(SaveKeys::MoneyCount), kIntMin}},
     "moneyCount",
     [] { return Counted(SaveKeys::MoneyCount, 1); }},
    {"MergesAtIntMax",
     {{std::string(SaveKeys::IsMergeBefore), kIntMax}},
     nullptr,
     [] { return game::MoneySpawner::MergeCount() == kIntMax; }},
    {"MergesAtIntMin",
     {{std::string(SaveKeys::IsMergeBefore), kIntMin}},
     "isMergeBefore",
     [] { return Counted(SaveKeys::IsMergeBefore, 1); }},
    {"TaskCountAtIntMax",
     {{std::string(SaveKeys::ActivatedTaskCount), kIntMax}},
     nullptr,
     [] { return game::ReviewPopUp::ActivatedTaskCount() == kIntMax; }},
    {"TaskCountAtIntMin",
     {{std::string(SaveKeys::ActivatedTaskCount), kIntMin}},
     "ActivatedTaskCount",
     [] { return Counted(SaveKeys::ActivatedTaskCount, 1); }},
    {"LettersAtIntMax",
     {{std::string(SaveKeys::MystLetters_Count), kIntMax}},
     nullptr,
     [] { return game::LetterController::NumOfLettersOpened() >= 0; }},
    {"NegativeLetters",
     {{std::string(SaveKeys::MystLetters_Count), -3}},
     "MystLetters_Count",
     [] { return Counted(SaveKeys::MystLetters_Count, 0); }},
    {"DiamondsAtIntMax",
     {{std::string(SaveKeys::CurrentCoin), kIntMax}},
     nullptr,
     [] { return GameLoop::Diamond() == kIntMax; }},
    {"DefaultEnergyAtIntMax",
     {{std::string(SaveKeys::DefaultEnergy), kIntMax}},
     "DefaultEnergy",
     [] { return game::QVRemoteConfig::DefaultEnergy() == 10; }},
    {"EnergyNaN",
     {{std::string(SaveKeys::Energy), kNaN}},
     "Energy",
     [] { return GameLoop::Energy() >= 0.0f; }},
};

class Chapter1BadSavesTest : public shell_tests::GameRun,
                             public ::testing::WithParamInterface<BadSave> {
protected:
    // Notes the levels that begin, which is how the test learns that chapter one has ended.
    shell_tests::LevelBeginWatch watch;
};

TEST_P(Chapter1BadSavesTest, IsWarnedAndPutRightAndTheChapterStillEnds) {
    const BadSave& c = GetParam();
    // Has to come before Start, so that the game meets the values while it loads.
    for (const auto& [key, value] : c.saved) saved.Put(key, value);
    Start();
    // The fixed seed makes the player's choices repeatable, so the rows differ in their saves and
    // not in the luck of the play.
    bot::ScriptedPlayer hand({.seed = 1});
    // Searches the whole list, so it does not matter how many beginnings were noted before level
    // 2.
    auto levelTwo = [&] {
        for (const auto& begin : watch.Begins())
            if (begin.level == 2) return true;
        return false;
    };
    // Gives up after 900 seconds of game time, counted in frames of kDt. The player acts before
    // the step so that the same frame sees its input.
    for (float t = 0; t < 900.0f && !levelTwo(); t += kDt) {
        hand.BeforeFrame();
        Step();
    }
    // Stops the test here if the chapter did not end, because the checks below are meant for the
    // state after it.
    ASSERT_TRUE(levelTwo()) << "chapter one did not end";
    EXPECT_TRUE(c.sound());
    if (c.warnedKey) {
        // The quotes keep one key from being found inside another: 'Energy' with its quotes does
        // not occur in 'DefaultEnergy'.
        const std::string named = fmt::format("'{}'", c.warnedKey);
        int warnings = 0;
        for (const engine::LogEntry& entry : log.Entries())
            if (entry.level == engine::LogLevel::Warning &&
                entry.text.find(named) != std::string::npos)
                ++warnings;
        // Exactly one: no warning would mean the value was accepted silently, and several would
        // mean it was met again without having been put right.
        EXPECT_EQ(warnings, 1);
    } else {
        // For a value in range, none of the saved keys may appear in a warning.
        for (const auto& [key, value] : c.saved)
            EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, fmt::format("'{}'", key)));
    }
}

// The row's name becomes part of the test's name, so it must be unique in the table and consist of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Saves, Chapter1BadSavesTest, ::testing::ValuesIn(kBadSaves),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
