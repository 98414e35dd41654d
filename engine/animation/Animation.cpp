/*
 * Advances one clip's time while it plays, wrapping a looping clip and stopping a one-shot at its
 * end. Play does not rewind, so a finished one-shot needs SetNormalizedTime(0) first to run again.
 */
#include "engine/animation/Animation.h"

#include "engine/core/Time.h"

#include <cmath>

namespace engine {

void Animation::Play() {
    playing_ = true;
}

void Animation::Stop() {
    playing_ = false;
}

float Animation::normalizedTime() const {
    return time_ / ClipLength();
}

void Animation::SetNormalizedTime(float normalizedTime) {
    time_ = normalizedTime * ClipLength();
}

void Animation::OnEnable() {
    if (playAutomatically) Play();
}

void Animation::OnUpdate() {
    if (!playing_) return;
    time_ += Time::deltaTime();
    const float clipLength = ClipLength();
    if (loop) {
        // Keeps the overshoot: with a length of 2, a time of 2.3 becomes 0.3.
        time_ = std::fmod(time_, clipLength);
        return;
    }
    if (time_ < clipLength) return;
    time_ = clipLength;
    playing_ = false;
}

}  // namespace engine
