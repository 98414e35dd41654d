#include "game/economy/BegController.h"

#include "engine/save/PrefsStore.h"
#include "game/framework/PerRun.h"
#include "game/framework/SaveKeys.h"

namespace game {
namespace {
// The run's statics.
struct BegState {
    bool _IsStoryOngoing = false;
};
}  // namespace

bool BegController::IsStoryOngoing() {
    return PerRun<BegState>()._IsStoryOngoing;
}

void BegController::SetIsStoryOngoing(bool value) {
    PerRun<BegState>()._IsStoryOngoing = value;
    InvokeEvent(EventName::StoryOngoing, value);
}

int BegController::BegLevel() {
    return engine::PrefsStore::GetInt(SaveKeys::BegLevel, 0);
}

}  // namespace game
