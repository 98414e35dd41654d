#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

// The guard of the persistent one-per-process components: true for the first instance; any
// later instance destroys itself and gets false.
inline bool ClaimOnePerProcess(bool& isConstructed, engine::Component& self) {
    if (isConstructed) {
        engine::Destroy(self);
        return false;
    }
    isConstructed = true;
    return true;
}

}  // namespace game
