#pragma once

#include "game/framework/ScriptBase.h"

namespace game {

// Marks where a scene's letters come from; the letter controller does the work.
class LetterSpawner : public ScriptBase {};

}  // namespace game
