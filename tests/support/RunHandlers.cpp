/*
 * Keeps a list of live owners, each with its own handlers, so that a new run's bus can be given
 * them all again.
 */
#include "tests/support/RunHandlers.h"

#include "engine/core/Player.h"

#include <algorithm>

namespace testing_support {
namespace {
std::vector<RunHandlers*>& Live() {
    static std::vector<RunHandlers*> live;
    return live;
}
}  // namespace

RunHandlers::RunHandlers() {
    Live().push_back(this);
}

RunHandlers::~RunHandlers() {
    std::erase(Live(), this);
    for (const game::EventRegistry& entry : list_)
        game::Events::RemoveEvent(entry.name, entry.action);
}

void RunHandlers::Add(game::EventName name, game::Handler handler) {
    list_.push_back({name, handler});
    // With no player there is no running bus to add to; the stored entry waits for AddAllToNewRun.
    if (engine::Player::Exists()) game::Events::AddEvent(name, std::move(handler));
}

void RunHandlers::AddAllToNewRun() {
    for (RunHandlers* owner : Live())
        for (const game::EventRegistry& entry : owner->list_)
            game::Events::AddEvent(entry.name, entry.action);
}

}  // namespace testing_support
