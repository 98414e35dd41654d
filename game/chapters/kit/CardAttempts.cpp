/*
 * Counts the attempts in play, sets the story flag as they begin and end, and lets one finale
 * start.
 */
#include "game/chapters/kit/CardAttempts.h"

#include "engine/core/Log.h"
#include "game/chapters/kit/ChapterSteps.h"

namespace game {

void CardAttempts::Begin(std::string_view name) {
    ++running_;
    steps::Story(true);
    engine::Log::Info("{}", name);
}

void CardAttempts::End(std::string_view name) {
    // Kept from going below zero, so an End without its Begin cannot hide the next attempt from
    // Running.
    if (running_ > 0) --running_;
    steps::Story(false);
    engine::Log::Info("{} false", name);
}

void CardAttempts::Finale(engine::Component& owner, engine::Routine finale) {
    if (finaleStarted_) return;
    finaleStarted_ = true;
    owner.StartRoutine(std::move(finale));
}

}  // namespace game
