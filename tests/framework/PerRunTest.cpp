/*
 * Checks that objects tied to the current engine::Player are made on first request, shared while
 * that player lives and destroyed newest first. The helper types write to one global list from
 * their destructors, so the order of teardown can be read once the player's block has closed. Each
 * test clears that list before it makes a player, since entries from an earlier test would
 * otherwise stay in it.
 */
#include "engine/core/Player.h"
#include "game/framework/PerRun.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using game::PerRun;
using game::PerRunIfMade;

std::vector<std::string> ended;

struct First {
    int value = 0;
    ~First() { ended.push_back("first"); }
};
// Made after the First it asks for, so it goes before it and can still reach it.
struct Second {
    Second() { PerRun<First>(); }
    ~Second() { ended.push_back("second " + std::to_string(PerRun<First>().value)); }
};
struct Late {
    ~Late() { ended.push_back("late"); }
};
struct AsksForLate {
    // Runs while the run is ending, so Late is made mid-teardown and logs after this one.
    ~AsksForLate() {
        PerRun<Late>();
        ended.push_back("asks");
    }
};

TEST(PerRunTest, OneOfEachPerRunMadeOnFirstUseAndGoneWithItsPlayerNewestFirst) {
    ended.clear();
    {
        engine::Player player;
        EXPECT_EQ(PerRunIfMade<First>(), nullptr);
        First& first = PerRun<First>();
        first.value = 7;
        EXPECT_EQ(&PerRun<First>(), &first);
        EXPECT_EQ(PerRunIfMade<First>(), &first);
        PerRun<Second>();
    }
    EXPECT_EQ(ended, (std::vector<std::string>{"second 7", "first"}));
    EXPECT_EQ(PerRunIfMade<First>(), nullptr);
    EXPECT_THROW(PerRun<First>(), std::logic_error);  // no player, no run

    engine::Player next;
    EXPECT_EQ(PerRunIfMade<First>(), nullptr);  // nothing carried over
    EXPECT_EQ(PerRun<First>().value, 0);
}

TEST(PerRunTest, APieceFirstAskedForWhileTheRunEndsIsMadeAndGoesWithTheRest) {
    ended.clear();
    {
        engine::Player player;
        PerRun<AsksForLate>();
    }
    EXPECT_EQ(ended, (std::vector<std::string>{"asks", "late"}));
    engine::Player next;
    EXPECT_EQ(PerRunIfMade<Late>(), nullptr);
}

}  // namespace
