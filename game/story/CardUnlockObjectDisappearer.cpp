/*
 * Polls once a second whether a rewarded advertisement is ready and shows the button by alpha
 * alone, so its object stays active.
 */
#include "game/story/CardUnlockObjectDisappearer.h"

#include "game/services/Ads.h"

namespace game {

namespace {
constexpr float kCheckInterval = 1.0f;
}

void CardUnlockObjectDisappearer::OnCreate() {
    // Without an unlockObject the script's own object serves as the button.
    engine::GameObject& button = unlockObject ? *unlockObject : gameObject();
    canvasGroup = button.GetComponent<engine::CanvasGroup>();
    if (!canvasGroup) canvasGroup = &button.AddComponent<engine::CanvasGroup>();
}

void CardUnlockObjectDisappearer::OnEnable() {
    StartRoutine(CheckReady());
}

engine::Routine CardUnlockObjectDisappearer::CheckReady() {
    for (;;) {
        canvasGroup->SetAlpha(Ads::IsRewardedAdReady() ? 1.0f : 0.0f);
        co_await engine::Wait(kCheckInterval);
    }
}

}  // namespace game
