/*
 * Appends started sounds to a list held in a module of the current player.
 */
#include "engine/audio/AudioLog.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Player.h"

namespace engine {
namespace {
struct LogState {
    std::vector<PlayedSound> played;
};
LogState& State() {
    return Player::Current().Module<LogState>();
}
}  // namespace

const std::vector<PlayedSound>& AudioLog::Played() {
    return State().played;
}

void AudioLog::Record(PlayedSound sound) {
    // Replaces whatever the caller put there and fixes it at the start: volume 0.8 recorded under
    // 0.5 stays audible at 0.4.
    sound.listenerVolume = AudioListener::volume();
    State().played.push_back(std::move(sound));
}

void AudioLog::Clear() {
    State().played.clear();
}

}  // namespace engine
