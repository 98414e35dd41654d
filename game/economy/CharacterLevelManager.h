#pragma once

#include "game/framework/ScriptBase.h"

namespace game {

// The character's level and experience.
class CharacterLevelManager : public ScriptBase {
public:
    static int CurrentCharacterLevel();
    static void SetCurrentCharacterLevel(int level);
};

}  // namespace game
