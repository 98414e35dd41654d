/*
 * Turns a touch into a queue of steps built in advance, then plays one step per call into the
 * engine's input. Whether the finger is down is tracked apart from the queue, so an abort halfway
 * can still lift it.
 */
#include "bot/Gesture.h"

#include "engine/input/Input.h"

namespace bot {

Gesture Gesture::Tap(glm::vec2 at, int holdFrames) {
    return Drag(at, at, holdFrames, 0);
}

Gesture Gesture::Drag(glm::vec2 from, glm::vec2 to, int holdFrames, int moveFrames) {
    Gesture gesture;
    gesture.steps_.push_back({Kind::Press, from});
    for (int i = 0; i < holdFrames; ++i) gesture.steps_.push_back({Kind::Hold, from});
    // Starts at 1 so the last move lands exactly on the target; with no move frames the division
    // is never reached. At step 2 of 4, t is 0.5 and 0.75 of the way is covered.
    for (int i = 1; i <= moveFrames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(moveFrames);
        const float eased = 1.0f - (1.0f - t) * (1.0f - t);
        gesture.steps_.push_back({Kind::Move, from + (to - from) * eased});
    }
    // A moment on the target before letting go, so the drop lands where the finger rests.
    if (moveFrames > 0) gesture.steps_.push_back({Kind::Hold, to});
    gesture.steps_.push_back({Kind::Release, to});
    return gesture;
}

void Gesture::FeedNextFrame(int finger) {
    if (steps_.empty()) return;
    const Step step = steps_.front();
    steps_.pop_front();
    switch (step.kind) {
        case Kind::Press:
            engine::Input::Press(finger, step.at);
            down_ = true;
            break;
        // Sends nothing: the frame passes with the finger where it was.
        case Kind::Hold:
            break;
        case Kind::Move:
            engine::Input::Move(finger, step.at);
            break;
        case Kind::Release:
            engine::Input::Release(finger);
            down_ = false;
            break;
    }
}

void Gesture::Abort(int finger) {
    if (down_) engine::Input::Release(finger);
    down_ = false;
    steps_.clear();
}

}  // namespace bot
