#pragma once

#include "game/framework/ScriptBase.h"

namespace game {

// The level success and fail screens. Its object also holds the parent of the achievement
// reward texts ("ParentOfFloatingTexts").
class SuccessUI : public ScriptBase {};

}  // namespace game
