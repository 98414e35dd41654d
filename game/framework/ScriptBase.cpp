#include "game/framework/ScriptBase.h"

namespace game {

void ScriptBase::CleanUp() {
    if (safeToGo_) return;
    RemoveAllEvents();
    StopAllRoutines();
    safeToGo_ = true;
}

}  // namespace game
