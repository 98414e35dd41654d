/*
 * Sends the girl's animation and movement commands as typed payloads, which SeduceGirlMechanics
 * receives through its two handlers.
 */
#include "game/chapters/clubgirl/GirlCommands.h"

#include "game/framework/Events.h"

namespace game {

void Girl(GirlAnimations animation) {
    Events::InvokeEvent(EventName::GirlAnimationMechanic, animation);
}

void GirlTo(GirlMovementSituations situation) {
    Events::InvokeEvent(EventName::GirlMovementMechanic, situation);
}

}  // namespace game
