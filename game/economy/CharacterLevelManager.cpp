#include "game/economy/CharacterLevelManager.h"

#include "engine/save/PrefsStore.h"
#include "game/framework/SaveKeys.h"

namespace game {

int CharacterLevelManager::CurrentCharacterLevel() {
    return engine::PrefsStore::GetInt(SaveKeys::CharacterLevel, 1);
}

void CharacterLevelManager::SetCurrentCharacterLevel(int level) {
    engine::PrefsStore::SetInt(SaveKeys::CharacterLevel, level);
}

}  // namespace game
