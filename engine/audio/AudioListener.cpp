/*
 * Keeps the listener's volume in a module of the current player, so the static getter and setter
 * share one value, 1 until set.
 */
#include "engine/audio/AudioListener.h"

#include "engine/core/Player.h"

#include <algorithm>

namespace engine {
namespace {
struct ListenerState {
    float volume = 1.0f;
};
ListenerState& State() {
    return Player::Current().Module<ListenerState>();
}
}  // namespace

float AudioListener::volume() {
    return State().volume;
}
void AudioListener::SetVolume(float volume) {
    State().volume = std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace engine
