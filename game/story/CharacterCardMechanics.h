#pragma once

#include "game/framework/ScriptBase.h"
#include "game/story/CharacterType.h"

namespace game {

// The card effects on the character. For now only the saved body type.
class CharacterCardMechanics : public ScriptBase {
public:
    // The saved "ActiveCharacterType", MainMale when none was chosen.
    static CharacterType ActiveCharacterType();
    static bool IsBodyTypeSelected();
};

}  // namespace game
