#include "game/economy/BegController.h"

namespace game {

void BegController::SetIsStoryOngoing(bool value) {
    _IsStoryOngoing = value;
    InvokeEvent(EventName::StoryOngoing, value);
}

}  // namespace game
