#pragma once

#include "engine/core/Component.h"
#include "game/shell/SoundName.h"

namespace game {

// Plays a footstep where an animated character stands, called by its walk animation's events.
class FootstepSoundHandler : public engine::Component {
public:
    // Scene values
    SoundName FootstepSoundName = SoundName::Footstep;
    float _volumeMultiplier = 1.0f;

    void OnStepped(float volumeMultiplier);
};

}  // namespace game
