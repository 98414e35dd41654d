#pragma once

#include "game/framework/EventRegistrations.h"

#include <vector>

namespace testing_support {

// Bus handlers a test keeps from their owner's construction to its destruction, over every run of
// the game in between: added to the running game at once, and to each new one that RunFixture
// starts (the bus is the run's, so a new run begins without them).
class RunHandlers {
public:
    RunHandlers();
    ~RunHandlers();
    RunHandlers(const RunHandlers&) = delete;
    RunHandlers& operator=(const RunHandlers&) = delete;

    void Add(game::EventName name, game::Handler handler);
    // Adds every live owner's handlers to the run that has just begun.
    static void AddAllToNewRun();

private:
    std::vector<game::EventRegistry> list_;
};

}  // namespace testing_support
