#include "engine/core/Player.h"

#include <gtest/gtest.h>

namespace {

struct Counter {
    int value = 0;
};

TEST(PlayerModuleTest, EachPlayerMakesItsOwnModulesOnce) {
    {
        engine::Player first;
        Counter& counter = first.Module<Counter>();
        EXPECT_EQ(&first.Module<Counter>(), &counter);
        counter.value = 5;
    }
    engine::Player second;
    EXPECT_EQ(second.Module<Counter>().value, 0);
    second.Module<Counter>().value = 2;
    EXPECT_EQ(second.Module<Counter>().value, 2);
}

}  // namespace
