#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

// The guard of the persistent one-per-run components: true for the first instance of the run;
// any later instance destroys itself and gets false. The flag is the run's, so a new run of the
// game has its own first instance.
inline bool ClaimOnePerRun(bool& isConstructed, engine::Component& self) {
    if (isConstructed) {
        engine::Destroy(self);
        return false;
    }
    isConstructed = true;
    return true;
}

}  // namespace game
