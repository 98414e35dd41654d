#include "game/economy/BegController.h"

#include "engine/save/PrefsStore.h"

namespace game {

void BegController::SetIsStoryOngoing(bool value) {
    _IsStoryOngoing = value;
    InvokeEvent(EventName::StoryOngoing, value);
}

int BegController::BegLevel() {
    return engine::PrefsStore::GetInt("BegLevel", 0);
}

}  // namespace game
