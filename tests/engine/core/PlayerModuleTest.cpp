/*
 * Checks that a player builds a module on first request, returns that same instance afterwards and
 * destroys its modules in reverse order. Timer and Voice request other modules in their
 * constructors, and the destructors write to a shared vector.
 */
#include "engine/core/Player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

std::vector<std::string> destroyed;

struct Clock {
    ~Clock() { destroyed.push_back("Clock"); }
    int ticks = 3;
};
// Built on the clock, and reads it while it goes.
struct Timer {
    // The clock is complete before the timer is, so it is destroyed later and the reference is
    // still valid in the destructor.
    Timer() : clock(engine::Player::Current().Module<Clock>()) {}
    ~Timer() { destroyed.push_back("Timer read " + std::to_string(clock.ticks)); }
    Clock& clock;
};
struct Mixer {
    ~Mixer() { destroyed.push_back("Mixer"); }
};
struct Voice {
    Voice() {
        engine::Player::Current().Module<Mixer>();
        engine::Player::Current().Module<Clock>();
    }
    ~Voice() { destroyed.push_back("Voice"); }
};

TEST(PlayerModuleTest, ModulesAreDestroyedInReverseOrderOfCreation) {
    destroyed.clear();
    {
        engine::Player player;
        player.Module<Timer>();  // makes the clock first
        player.Module<Voice>();  // makes the mixer first and finds the clock
        player.Module<Clock>();
    }
    // Completion order was Clock, Timer, Mixer, Voice; the repeated request for Clock did not move
    // it.
    EXPECT_EQ(destroyed, (std::vector<std::string>{"Voice", "Mixer", "Timer read 3", "Clock"}));
}

}  // namespace
