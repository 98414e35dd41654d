/*
 * Counts activated card tasks in the saved preferences and, once the count reaches a remote
 * threshold, asks for the store's review when no story is running. A card-task event runs
 * CheckReview, which starts WaitForCalmThenAsk; that leads to AskReview and on to RequestReview.
 * The saved shown flag ends the asking for good, while the per-run requesting flag keeps two
 * requests from overlapping.
 */
#include "game/services/ReviewPopUp.h"

#include "engine/core/Log.h"
#include "engine/save/PrefsStore.h"
#include "game/framework/PerRun.h"
#include "game/framework/SaveKeys.h"
#include "game/services/OwnedFunction.h"
#include "game/services/QVRemoteConfig.h"
#include "game/shell/StoryFlag.h"

#include <memory>

namespace game {
namespace {
constexpr float kSettleSeconds = 0.25f;

struct ReviewRun {
    // A request is waiting for the store's answer.
    bool requesting = false;
};
}  // namespace

int ReviewPopUp::ActivatedTaskCount() {
    return engine::PrefsStore::GetIntIn(SaveKeys::ActivatedTaskCount, 0, 0);
}

void ReviewPopUp::SetActivatedTaskCount(int count) {
    engine::PrefsStore::SetInt(SaveKeys::ActivatedTaskCount, count);
}

bool ReviewPopUp::IsReviewPopUpShown() {
    return engine::PrefsStore::GetInt(SaveKeys::IsReviewPopUpShown, 0) == 1;
}

void ReviewPopUp::OnCreate() {
    Instance() = this;
}

void ReviewPopUp::OnEnable() {
    AddEvent<&ReviewPopUp::CheckReview>(EventName::CardTaskActivated);
}

void ReviewPopUp::CheckReview() {
    // Saturating keeps the count at the int maximum instead of wrapping to a negative number,
    // which would fall below the threshold.
    SetActivatedTaskCount(engine::AddSaturated(ActivatedTaskCount(), 1));
    // With a threshold of 5, the fifth task and every later one start a wait; AskReview turns away
    // those that arrive during a request or after an answered one.
    if (ActivatedTaskCount() >= QVRemoteConfig::RateUsReqCard()) StartRoutine(WaitForCalmThenAsk());
}

engine::Routine ReviewPopUp::WaitForCalmThenAsk() {
    co_await engine::Wait{kSettleSeconds};
    while (StoryFlag::IsStoryOngoing()) co_await engine::EndOfFrame();
    co_await engine::Wait{kSettleSeconds};
    AskReview();
}

// Asks once ever: the flag is saved when the store has answered a request, so a request that
// failed, or one cut short by the end of the run, is asked again by a later card task.
void ReviewPopUp::AskReview() {
    if (IsReviewPopUpShown() || PerRun<ReviewRun>().requesting) return;
    ReviewPopUp* instance = Instance().Get();
    if (!instance) {
        engine::Log::Warning("ReviewPopUp.AskReview: no ReviewPopUp to ask from");
        return;
    }
    // Set before the routine starts, so another wait that ends meanwhile returns at the check
    // above.
    PerRun<ReviewRun>().requesting = true;
    instance->StartRoutine(instance->RequestReview());
}

engine::Routine ReviewPopUp::RequestReview() {
    engine::StoreReviewService& reviewManager = engine::StoreReviewService::Current();
    // Shared ownership keeps both results valid for the callback even if this routine's frame is
    // destroyed first.
    auto answered = std::make_shared<bool>(false);
    auto error = std::make_shared<std::string>();
    reviewManager.RequestReviewFlow(
        OwnedFunction<void(std::optional<engine::ReviewInfo>, std::string)>(
            *this,
            [this, answered, error](std::optional<engine::ReviewInfo> info, std::string failure) {
                playReviewInfo = info;
                *error = std::move(failure);
                *answered = true;
            }));
    while (!*answered) co_await engine::NextFrame();
    // Cleared before the outcome is examined, so a failed request leaves a later task free to ask
    // again.
    PerRun<ReviewRun>().requesting = false;
    if (!playReviewInfo) {
        engine::Log::Warning("{}.RequestReview failed: {}", name(), *error);
        co_return;
    }
    // Saved before the launch, so the review counts as shown even if the run ends while it is
    // open.
    engine::PrefsStore::SetInt(SaveKeys::IsReviewPopUpShown, 1);
    auto launched = std::make_shared<bool>(false);
    reviewManager.LaunchReviewFlow(*playReviewInfo, [launched] { *launched = true; });
    while (!*launched) co_await engine::NextFrame();
    playReviewInfo.reset();
}

}  // namespace game
