/*
 * Undoes the component's bus registrations and, when that reports true, stops its routines.
 */
#include "game/framework/ScriptBase.h"

namespace game {

void ScriptBase::CleanUp() {
    if (registrations_.CleanUp()) StopAllRoutines();
}

}  // namespace game
