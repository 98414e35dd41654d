/*
 * Keeps the chapter's completion mark in the prefs store as 1 or 0; a stored value other than 1
 * reads as not completed.
 */
#include "game/chapters/Story5_FixCar.h"

#include "engine/save/PrefsStore.h"
#include "game/framework/SaveKeys.h"

namespace game {

bool Story5_FixCar::IsStoryCompletedFirstTime() {
    return engine::PrefsStore::GetInt(SaveKeys::IsStoryCompletedFixCar, 0) == 1;
}

void Story5_FixCar::SetIsStoryCompletedFirstTime(bool value) {
    engine::PrefsStore::SetInt(SaveKeys::IsStoryCompletedFixCar, value ? 1 : 0);
}

}  // namespace game
