/*
 * Checks the stat levels kept in the preferences store and the values derived from them. The tests
 * write levels through Stats or straight into the store, then read them back to see steps, limits
 * and repairs.
 */
#include "engine/save/PrefsStore.h"
#include "game/economy/BegController.h"
#include "game/economy/Stats.h"
#include "tests/support/EngineFixture.h"

#include <string>

namespace {

using game::Stats;
using StatsTest = testing_support::EngineFixture;

TEST_F(StatsTest, ANewPlayerHasEveryStatAtOne) {
    for (int index = 0; index < 4; ++index) EXPECT_EQ(Stats::GetStatByIndex(index), 1) << index;
    EXPECT_EQ(Stats::MinDropValue(), 0);
    EXPECT_EQ(Stats::MaxMergeValue(), 3);
    EXPECT_EQ(Stats::MaxEnergyValue(), 1);
}

TEST_F(StatsTest, DerivedValuesFollowTheirSteps) {
    struct Case {
        int level, minDrop, maxMerge, maxEnergy;
    };
    // The rows sit on both sides of each step. The minimum drop rises at 10, 23 and 40. The
    // maximum merge is 3 plus a third of the level rounded down, so 23 gives 10 and 24 gives 11.
    // Energy follows the level up to 4.
    for (const Case& c :
         {Case{1, 0, 3, 1}, Case{2, 0, 3, 2}, Case{3, 0, 4, 3}, Case{4, 0, 4, 4}, Case{9, 0, 6, 4},
          Case{10, 1, 6, 4}, Case{22, 1, 10, 4}, Case{23, 2, 10, 4}, Case{24, 2, 11, 4},
          Case{39, 2, 16, 4}, Case{40, 3, 16, 4}}) {
        Stats::SetMinDrop(c.level);
        Stats::SetMaxMerge(c.level);
        Stats::SetMaxEnergy(c.level);
        EXPECT_EQ(Stats::MinDropValue(), c.minDrop) << c.level;
        EXPECT_EQ(Stats::MaxMergeValue(), c.maxMerge) << c.level;
        EXPECT_EQ(Stats::MaxEnergyValue(), c.maxEnergy) << c.level;
    }
}

TEST_F(StatsTest, IndicesNameTheirKeysAndAnyOtherIndexIsEnergy) {
    const char* keys[] = {"LuckLevel", "MaxMerge", "CrowdLevel", "MaxEnergy", "MaxEnergy"};
    const int indices[] = {0, 1, 2, 3, 7};
    // Indices 3 and 7 share one key, so the last write, 14, replaces 13; index -1 reads that 14
    // below.
    for (int i = 0; i < 5; ++i) {
        Stats::SetStatByIndex(indices[i], 10 + i);
        EXPECT_EQ(engine::PrefsStore::GetInt(keys[i], 0), 10 + i) << indices[i];
        EXPECT_EQ(Stats::GetStatByIndex(indices[i]), 10 + i);
    }
    EXPECT_EQ(Stats::CrowdLevel(), 12);
    EXPECT_EQ(Stats::GetStatByIndex(-1), 14);
}

TEST_F(StatsTest, AStatNeverPassesItsMaximumAndASavedLevelOutsideTheTableIsBroughtBack) {
    Stats::SetMaxMerge(39);
    // The first call goes from 39 to 40 and the second must leave it there.
    Stats::InreaseStatByIndex(1);
    Stats::InreaseStatByIndex(1);
    EXPECT_EQ(Stats::MaxMerge(), 40);

    // Writing to the store directly goes round the limits in Stats. Reading brings 55 down to 40
    // and -3 up to 1, with one warning for each.
    engine::PrefsStore::SetInt("LuckLevel", 55);
    EXPECT_EQ(Stats::MinDrop(), 40);
    engine::PrefsStore::SetInt("CrowdLevel", -3);
    EXPECT_EQ(Stats::CrowdLevel(), 1);
    EXPECT_EQ(engine::PrefsStore::GetInt("CrowdLevel", 0), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
}

// A beg level beyond the table (0 to 6) is reset to 0 when read.
TEST_F(StatsTest, CalculatedLuckGrowsWithTheBegLevel) {
    // Luck grows by 0.035 a level: 3 gives 0.105 and 6 gives 0.21.
    for (auto [begLevel, luck] : {std::pair{0, 0.0f}, {3, 0.105f}, {6, 0.21f}, {10, 0.0f}}) {
        engine::PrefsStore::SetInt("BegLevel", begLevel);
        EXPECT_NEAR(Stats::GetCalculatedLuck(), luck, 1e-6f) << begLevel;
    }
}

}  // namespace
