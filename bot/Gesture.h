#pragma once

#include <glm/glm.hpp>

#include <deque>

namespace bot {

// One finger's touch, fed to the engine's input a frame at a time as a hand would make it: the
// press, frames held still, the moves, the lift.
class Gesture {
public:
    Gesture() = default;

    // Down at `at`, held for holdFrames frames, lifted.
    static Gesture Tap(glm::vec2 at, int holdFrames);
    // Down at `from`, held for holdFrames frames, carried to `to` over moveFrames frames (eased,
    // as a hand slows down on its target), lifted there.
    static Gesture Drag(glm::vec2 from, glm::vec2 to, int holdFrames, int moveFrames);

    bool Done() const { return steps_.empty(); }
    // Feeds this frame's change of the finger; nothing once done.
    void FeedNextFrame(int finger);
    // Lifts the finger if it is down (the scene went away under it) and drops the rest.
    void Abort(int finger);

private:
    enum class Kind { Press, Hold, Move, Release };
    struct Step {
        Kind kind;
        glm::vec2 at;
    };
    std::deque<Step> steps_;
    bool down_ = false;
};

}  // namespace bot
