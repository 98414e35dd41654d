#pragma once

#include "game/framework/ScriptBase.h"

namespace game {

// The tap-to-beg loop. For now only its story flag: while a story runs, begging, the passers-by
// and the offers stand still.
class BegController : public ScriptBase {
public:
    static bool IsStoryOngoing();
    // Raises StoryOngoing with the value on every write, also when it does not change.
    static void SetIsStoryOngoing(bool value);
    // The saved beg level, 0 to 6.
    static int BegLevel();
};

}  // namespace game
