/*
 * Checks the lookup between enum values, their names and the list of declared members, first on
 * small local enums and then on the game's event names, whose count, last value and gaps are
 * pinned.
 */
#include "engine/core/EnumName.h"
#include "game/framework/EventName.h"

#include <gtest/gtest.h>

namespace {

// Spans a negative value, gaps and a value of 200, so a lookup that assumes members counted up
// from 0 fails here.
enum class Sparse { Undefined = -1, A = 0, B = 7, C = 200 };
enum Plain : int { First, Second };

TEST(EnumName, GivesDeclaredNamesAndNothingForNonMembers) {
    EXPECT_EQ(engine::EnumName(Sparse::Undefined), "Undefined");
    EXPECT_EQ(engine::EnumName(Sparse::C), "C");
    EXPECT_EQ(engine::EnumName(Second), "Second");
    EXPECT_EQ(engine::EnumName(static_cast<Sparse>(3)), "");
    // For a value without a member EnumName gives an empty name, while EnumToString falls back to
    // the number.
    EXPECT_EQ(engine::EnumToString(static_cast<Sparse>(3)), "3");
    EXPECT_EQ(engine::EnumParse<Sparse>("B"), Sparse::B);
    EXPECT_EQ(engine::EnumParse<Sparse>("Z"), std::nullopt);
    EXPECT_EQ(engine::EnumValues<Sparse>(),
              (std::vector<Sparse>{Sparse::Undefined, Sparse::A, Sparse::B, Sparse::C}));
}

TEST(EnumName, EventNameHasEveryMemberWithItsValue) {
    const auto members = engine::EnumValues<game::EventName>();
    EXPECT_EQ(members.size(), 188u);
    EXPECT_EQ(members.front(), game::EventName::Undefined);
    EXPECT_EQ(static_cast<int>(members.back()), 239);
    EXPECT_EQ(engine::EnumName(game::EventName::AchievementPrizeCollected),
              "AchievementPrizeCollected");
    // The begging flag maps onto two adjacent members.
    EXPECT_EQ(static_cast<int>(game::EventName::Begging), 49);
    EXPECT_EQ(static_cast<game::EventName>(49 + 1), game::EventName::NotBegging);
    // Numbers that no member uses; a member added or renumbered into one of them fails here.
    for (int gap : {61, 67, 71, 76, 98, 114, 119, 138, 152, 161, 180, 211, 222, 225, 229})
        EXPECT_FALSE(engine::EnumIsDefined(static_cast<game::EventName>(gap))) << gap;
}

}  // namespace
