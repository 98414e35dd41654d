#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <string_view>

namespace game {

// The attempts a chapter's cards play (one routine per card) and the finale one of them turns
// into once the chapter is complete: which attempts are playing, and the finale started once.
class CardAttempts {
public:
    // An attempt begins: the story flag is taken and its name logged.
    void Begin(std::string_view name);
    // A refused attempt is over: the flag is released and "<name> false" logged.
    void End(std::string_view name);
    // An attempt is playing (the chapter's own state, whatever else holds the story flag).
    bool Running() const { return running_ > 0; }
    // Starts the finale on the owner the first time; later calls start nothing.
    void Finale(engine::Component& owner, engine::Routine finale);
    bool FinaleStarted() const { return finaleStarted_; }

private:
    int running_ = 0;
    bool finaleStarted_ = false;
};

}  // namespace game
