/*
 * Saves whether the chapter is complete as an integer under its own key, where exactly 1 means
 * complete and false writes 0.
 */
#include "game/chapters/Story7_InTheClub.h"

#include "engine/save/PrefsStore.h"
#include "game/framework/SaveKeys.h"

namespace game {

bool Story7_InTheClub::IsStoryComplete() {
    return engine::PrefsStore::GetInt(SaveKeys::IsStoryCompletedInTheClub, 0) == 1;
}

void Story7_InTheClub::SetIsStoryComplete(bool value) {
    engine::PrefsStore::SetInt(SaveKeys::IsStoryCompletedInTheClub, value ? 1 : 0);
}

}  // namespace game
