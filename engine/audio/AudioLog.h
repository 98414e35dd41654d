#pragma once

#include "engine/audio/AudioClip.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace engine {

// One sound started by a source or at a point.
struct PlayedSound {
    AudioClip clip;
    float volume = 1.0f;  // of the sound itself, before the listener's volume
    float pitch = 1.0f;
    bool loop = false;
    glm::vec3 position{0.0f};
    std::string source;  // the object whose source played it; "One shot audio" for a point
    float listenerVolume = 1.0f;

    float audibleVolume() const { return volume * listenerVolume; }
};

// Headless there are no speakers: every sound started is recorded here instead, in order.
class AudioLog {
public:
    static const std::vector<PlayedSound>& Played();
    static void Record(PlayedSound sound);
    static void Clear();
};

}  // namespace engine
