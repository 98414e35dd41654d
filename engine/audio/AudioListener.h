#pragma once

namespace engine {

// The listener's master volume: 0 mutes every sound, 1 plays them as mixed.
class AudioListener {
public:
    static float volume();
    static void SetVolume(float volume);  // clamped to 0..1
};

}  // namespace engine
