#include "bot/ScriptedPlayer.h"

#include "bot/SceneView.h"
#include "game/economy/BegController.h"

namespace bot {

ScriptedPlayer::ScriptedPlayer(PlayStyle style) : style_(style), random_(style.seed) {}

void ScriptedPlayer::BeforeFrame() {
    if (gesture_.Done()) {
        if (restFrames_ > 0) {
            --restFrames_;
            return;
        }
        gesture_ = Decide();
    }
    gesture_.FeedNextFrame(kFinger);
}

void ScriptedPlayer::LetGo() {
    gesture_.Abort(kFinger);
}

Gesture ScriptedPlayer::Decide() {
    // While a cinematic runs the player watches.
    if (game::BegController::IsStoryOngoing()) {
        restFrames_ = Frames(10, 20);
        return {};
    }
    return Beg();
}

Gesture ScriptedPlayer::Beg() {
    ++counts_.taps;
    // About six taps a second, each a short touch (well under the 0.2 s that makes a hold).
    restFrames_ = Frames(3, 7);
    return Gesture::Tap(Jitter(SceneView::BegSpot(), 24.0f), Frames(1, 4));
}

int ScriptedPlayer::Frames(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random_);
}

glm::vec2 ScriptedPlayer::Jitter(glm::vec2 at, float pixels) {
    std::uniform_real_distribution<float> offset(-pixels, pixels);
    return {at.x + offset(random_), at.y + offset(random_)};
}

}  // namespace bot
