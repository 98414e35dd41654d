#include "game/economy/CharacterLevelManager.h"

#include "engine/save/PrefsStore.h"

namespace game {

int CharacterLevelManager::CurrentCharacterLevel() {
    return engine::PrefsStore::GetInt("CharacterLevel", 1);
}

void CharacterLevelManager::SetCurrentCharacterLevel(int level) {
    engine::PrefsStore::SetInt("CharacterLevel", level);
}

}  // namespace game
