#pragma once

namespace engine {

// Where the scene is heard from. Its volume scales every sound; 0 mutes the game.
class AudioListener {
public:
    static float volume();
    static void SetVolume(float volume);  // clamped to 0..1
};

}  // namespace engine
