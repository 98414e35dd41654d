#include "game/economy/BegController.h"

#include "engine/save/PrefsStore.h"
#include "game/framework/SaveKeys.h"

namespace game {

void BegController::SetIsStoryOngoing(bool value) {
    _IsStoryOngoing = value;
    InvokeEvent(EventName::StoryOngoing, value);
}

int BegController::BegLevel() {
    return engine::PrefsStore::GetInt(SaveKeys::BegLevel, 0);
}

}  // namespace game
