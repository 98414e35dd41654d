/*
 * Plays the footstep sound at this object's position, scaling the step's volume by the component's
 * own multiplier.
 */
#include "game/shell/FootstepSoundHandler.h"

#include "engine/core/Transform.h"
#include "game/shell/GameSound.h"

namespace game {

void FootstepSoundHandler::OnStepped(float volumeMultiplier) {
    GameSound::Play(FootstepSoundName, transform().position(),
                    _volumeMultiplier * volumeMultiplier);
}

}  // namespace game
