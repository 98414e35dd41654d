#include "game/story/CharacterCardMechanics.h"

#include "engine/save/PrefsStore.h"
#include "game/framework/SaveKeys.h"

namespace game {

CharacterType CharacterCardMechanics::ActiveCharacterType() {
    return static_cast<CharacterType>(engine::PrefsStore::GetInt(SaveKeys::ActiveCharacterType, 0));
}

bool CharacterCardMechanics::IsBodyTypeSelected() {
    return engine::PrefsStore::GetInt(SaveKeys::IsBodyTypeSelected, 0) == 1;
}

}  // namespace game
