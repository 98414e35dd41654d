#pragma once

#include "bot/Gesture.h"

#include <cstdint>
#include <random>

namespace bot {

// How the scripted player plays.
struct PlayStyle {
    std::uint64_t seed = 1;
    // Rewarded offers: watch the advertisement (true) or turn the offer down.
    bool acceptRewardedOffers = false;
};

// A player who looks at the screen and touches it: answers what pops up, pays cards with notes,
// merges equal notes, and otherwise taps to beg. It touches the game only through the engine's
// input, one finger, one change a frame; the same seed plays the same game.
class ScriptedPlayer {
public:
    struct Counts {
        int taps = 0;
        int merges = 0;     // drags of a note onto an equal one
        int cardDrops = 0;  // drags of a note onto a card
        int answers = 0;    // pop-ups answered
    };

    explicit ScriptedPlayer(PlayStyle style = {});

    // Looks and touches for the coming frame: call it before every step of the engine.
    void BeforeFrame();
    // Lifts the finger if a gesture is under way (before the game is torn down).
    void LetGo();

    const Counts& counts() const { return counts_; }
    const PlayStyle& style() const { return style_; }

private:
    static constexpr int kFinger = 0;

    // The next gesture, or none when there is nothing to do yet.
    Gesture Decide();
    Gesture Beg();
    int Frames(int low, int high);
    glm::vec2 Jitter(glm::vec2 at, float pixels);

    PlayStyle style_;
    std::mt19937_64 random_;
    Gesture gesture_;
    int restFrames_ = 0;
    Counts counts_;
};

}  // namespace bot
