/*
 * Checks that numbers read from a saved game are brought into a usable range and stay there. Both
 * fixtures put values in the store before Start, play until a level begins and then read through
 * GameLoop. The parameterised test loads one bad value at a time and restarts to see that the
 * repair was kept. The other test starts near the largest int and pushes the sums further.
 */
#include "engine/save/PrefsStore.h"
#include "game/framework/SaveKeys.h"
#include "game/services/QVRemoteConfig.h"
#include "game/shell/GameLoop.h"
#include "tests/shell/ShellRun.h"

#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace {

using game::GameLoop;
namespace SaveKeys = game::SaveKeys;
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// A saved value the game cannot use, and what the game reads in its place.
struct BadValueCase {
    const char* name;
    std::string_view key;
    engine::PrefValue saved;
    // Called only once the run is under way. A double holds the int and float results exactly, so
    // one type serves every row.
    std::function<double()> read;
    double expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadValueCase.
void PrintTo(const BadValueCase& c, std::ostream* out) {
    *out << c.name;
}

// The two play time rows read 0 for a sound value and 1 otherwise, because the clock's exact value
// depends on how long the run took.
const BadValueCase kBadValues[] = {
    {"LowestLevel", SaveKeys::CurrentLevel, kIntMin, [] { return GameLoop::Level(); }, 1},
    {"LevelZero", SaveKeys::CurrentLevel, 0, [] { return GameLoop::Level(); }, 1},
    {"NegativeStage", SaveKeys::CurrentStage, -4, [] { return GameLoop::Stage(); }, 1},
    {"NegativeDiamonds", SaveKeys::CurrentCoin, -5, [] { return GameLoop::Diamond(); }, 0},
    {"LowestStatPoints", SaveKeys::CurrentStatPoint, kIntMin, [] { return GameLoop::StatPoint(); },
     0},
    {"DayZero", SaveKeys::Day, 0, [] { return GameLoop::Day(); }, 1},
    {"EnergyNaN", SaveKeys::Energy, kNaN, [] { return GameLoop::Energy(); }, 11.99f},
    {"EnergyInfinite", SaveKeys::Energy, kInfinity, [] { return GameLoop::Energy(); }, 11.99f},
    {"NegativeEnergy", SaveKeys::Energy, -1.0f, [] { return GameLoop::Energy(); }, 11.99f},
    {"PlayTimeNaN", SaveKeys::SavedGameTime, kNaN,
     [] { return std::isfinite(GameLoop::TotalGameTime()) ? 0 : 1; }, 0},
    {"PlayTimeMinusInfinity", SaveKeys::SavedGameTime, -kInfinity,
     [] { return GameLoop::TotalGameTime() >= 0 ? 0 : 1; }, 0},
};

class SavedNumbersTest : public shell_tests::GameRun,
                         public ::testing::WithParamInterface<BadValueCase> {
protected:
    // Subscribes when the fixture is constructed, ahead of Start, so the first level begin is not
    // missed.
    shell_tests::LevelBeginWatch watch;
};

TEST_P(SavedNumbersTest, AValueTheGameCannotUseIsResetWithAWarningNamingTheKey) {
    const BadValueCase& c = GetParam();
    saved.Put(c.key, c.saved);
    Start();
    ASSERT_TRUE(PlayToLevelBegin(watch));
    EXPECT_FLOAT_EQ(static_cast<float>(c.read()), static_cast<float>(c.expected));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, fmt::format("'{}'", c.key)));
    // The event must carry the repaired level as well: a saved level of 0 is announced as 1.
    EXPECT_EQ(watch.Begins().front().level, GameLoop::Level());

    // Reset once: the next run reads a sound value and says nothing.
    Restart();
    // Without this the first run's warning would still be in the log and fail the last check.
    log.Clear();
    // The watch keeps its earlier entries across the restart. PlayToLevelBegin waits for the count
    // to grow, so an old entry cannot satisfy it.
    ASSERT_TRUE(PlayToLevelBegin(watch));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, fmt::format("'{}'", c.key)));
}

// The row names become test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Saves, SavedNumbersTest, ::testing::ValuesIn(kBadValues),
                         [](const auto& test) { return std::string(test.param.name); });

class SavedSumsTest : public shell_tests::GameRun {
protected:
    shell_tests::LevelBeginWatch watch;
};

TEST_F(SavedSumsTest, SumsStopAtTheEndsOfIntInsteadOfOverflowing) {
    saved.Put(SaveKeys::CurrentCoin, kIntMax - 2);
    saved.Put(SaveKeys::CurrentStatPoint, kIntMax);
    saved.Put(SaveKeys::Day, kIntMax);
    saved.Put(SaveKeys::DefaultEnergy, 1000);  // the most a remote value may store
    saved.Put(SaveKeys::MaxEnergy, kIntMax);
    Start();
    ASSERT_TRUE(PlayToLevelBegin(watch));

    GameLoop::AddDiamond(5);
    EXPECT_EQ(GameLoop::Diamond(), kIntMax);
    // Spending a negative amount would add to the balance, and kIntMax - kIntMin does not fit in
    // an int. The balance must stay at the top.
    GameLoop::SpendDiamond(kIntMin);
    EXPECT_EQ(GameLoop::Diamond(), kIntMax);
    GameLoop::AddStatPoint(1);
    EXPECT_EQ(GameLoop::StatPoint(), kIntMax);
    GameLoop::NextDay();
    EXPECT_EQ(GameLoop::Day(), kIntMax);
    EXPECT_GE(game::QVRemoteConfig::UsableUserEnergy(), 1000);
    EXPECT_GT(GameLoop::Energy(), 0.0f);
}

}  // namespace
