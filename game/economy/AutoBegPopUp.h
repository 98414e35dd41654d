#pragma once

#include "game/framework/ScriptBase.h"

namespace game {

// The offer of a few seconds of automatic begging for a rewarded advertisement. Its running
// auto-beg is read by begging, the passers-by and the experience counter.
class AutoBegPopUp : public ScriptBase {
public:
    // Seconds of auto-beg left in this run; above 0 auto-beg runs.
    static float TimeLeft();
    static void SetTimeLeft(float seconds);
};

}  // namespace game
