/*
 * Playing is bookkeeping: Play notes the start time and logs the sound, and isPlaying later works
 * out from the clock whether the clip has run its length. One-shots are logged without touching
 * that state, so isPlaying doesn't report them.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"

#include <cmath>

namespace engine {

void AudioSource::Play() {
    if (!clip) return;
    playing_ = true;
    startedAt_ = Player::Current().time().unscaled;
    AudioLog::Record(
        {clip, volume, heardPitch(), loop, transform().position(), gameObject().name()});
}

float AudioSource::heardPitch() const {
    return outputAudioMixerGroup ? pitch * outputAudioMixerGroup->pitch() : pitch;
}

void AudioSource::Stop() {
    playing_ = false;
}

bool AudioSource::isPlaying() const {
    if (!playing_) return false;
    if (loop) return true;
    const double elapsed = ToSeconds(Player::Current().time().unscaled - startedAt_);
    // The length is in seconds at pitch 1, so a 3 second clip at pitch 1.5 ends after 2 seconds.
    // The absolute value makes a negative pitch run out as well.
    return elapsed * std::abs(static_cast<double>(heardPitch())) < static_cast<double>(clip.length);
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    if (!oneShot) return;
    AudioLog::Record({oneShot, volume * volumeScale, heardPitch(), false, transform().position(),
                      gameObject().name()});
}

void AudioSource::PlayClipAtPoint(const AudioClip& oneShot, const glm::vec3& position,
                                  float volume) {
    if (!oneShot) return;
    AudioLog::Record({oneShot, volume, 1.0f, false, position, "One shot audio"});
}

void AudioSource::OnDisable() {
    playing_ = false;
}

}  // namespace engine
