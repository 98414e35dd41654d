#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/core/Time.h"

#include <glm/glm.hpp>

#include <memory>

namespace engine {

// Plays clips at its object's position.
class AudioSource : public Component {
public:
    // Scene values
    AudioClip clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;  // none: straight to the listener

    // The pitch it is heard at: its own times its group's.
    float heardPitch() const;

    // Starts clip from its beginning (nothing without a clip).
    void Play();
    void Stop();
    // Playing clip: a looped clip until stopped, otherwise for its length at the pitch.
    bool isPlaying() const;
    // Plays another clip once over whatever plays, at volume x volumeScale; clip stays as it is.
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1.0f);

    // Plays a clip once at a point of the world.
    static void PlayClipAtPoint(const AudioClip& oneShot, const glm::vec3& position,
                                float volume = 1.0f);

protected:
    void OnDisable() override;

private:
    bool playing_ = false;
    Ticks startedAt_ = 0;
};

}  // namespace engine
