/*
 * Keeps the bought flag in the prefs under a key made from the enum member's name, so renaming a
 * member loses its saved flag.
 */
#include "game/story/CardHelper.h"

#include "engine/core/EnumName.h"
#include "engine/save/PrefsStore.h"
#include "game/framework/SaveKeys.h"

namespace game {

std::string CardHelper::IsBoughtString() const {
    return SaveKeys::StoryIsBought(engine::EnumToString(_cardEnum));
}

bool CardHelper::IsBought() const {
    return engine::PrefsStore::GetInt(IsBoughtString(), 0) == 1;
}

void CardHelper::SetIsBought(bool bought) const {
    engine::PrefsStore::SetInt(IsBoughtString(), bought ? 1 : 0);
}

// Ends at once without setting the flag; an override has to call SetIsBought.
engine::Routine CardHelper::OnBought() {
    co_return;
}

void CardHelper::ClearPrefs() {
    if (engine::PrefsStore::HasKey(IsBoughtString()))
        engine::PrefsStore::DeleteKey(IsBoughtString());
}

}  // namespace game
