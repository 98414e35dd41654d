#include "game/story/CharacterCardMechanics.h"

#include "engine/save/PrefsStore.h"

namespace game {

CharacterType CharacterCardMechanics::ActiveCharacterType() {
    return static_cast<CharacterType>(engine::PrefsStore::GetInt("ActiveCharacterType", 0));
}

bool CharacterCardMechanics::IsBodyTypeSelected() {
    return engine::PrefsStore::GetInt("IsBodyTypeSelected", 0) == 1;
}

}  // namespace game
