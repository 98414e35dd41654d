/*
 * Keeps one callback for a review request and one for a launch, and runs each when its answer
 * arrives. The answer comes from AnswerRequest and FinishLaunch, called directly or, on a device,
 * by the scheduler after 0.2 seconds.
 */
#include "engine/services/StoreReviewService.h"

#include "engine/core/Player.h"
#include "engine/services/ServiceJournal.h"
#include "engine/services/ServiceScheduler.h"

#include <stdexcept>

namespace engine {
namespace {

constexpr std::string_view kService = "StoreReview";
constexpr float kDeviceAnswerSeconds = 0.2f;

void Journal(std::string_view call, std::string args = {}) {
    ServiceJournal::Current().Record(kService, call, std::move(args));
}

}  // namespace

StoreReviewService& StoreReviewService::Current() {
    return Player::Current().Module<StoreReviewService>();
}

void StoreReviewService::RequestReviewFlow(RequestCallback onDone) {
    Journal("RequestReviewFlow");
    onRequest_ = std::move(onDone);
    if (device_)
        ServiceScheduler::Current().After(kDeviceAnswerSeconds, [this] { AnswerRequest(true); });
}

void StoreReviewService::LaunchReviewFlow(ReviewInfo info, std::function<void()> onDone) {
    Journal("LaunchReviewFlow", std::to_string(info.id));
    onLaunch_ = std::move(onDone);
    if (device_)
        ServiceScheduler::Current().After(kDeviceAnswerSeconds, [this] { FinishLaunch(); });
}

void StoreReviewService::AnswerRequest(bool ok) {
    if (!onRequest_) throw std::logic_error("No review request is pending");
    // The callback is taken out first, so the request no longer counts as pending while it runs
    // and it may ask again or launch.
    RequestCallback done = std::exchange(onRequest_, {});
    if (ok)
        done(ReviewInfo{nextId_++}, {});
    else
        done(std::nullopt, "Review request failed");
}

void StoreReviewService::FinishLaunch() {
    if (!onLaunch_) throw std::logic_error("No review flow is running");
    std::exchange(onLaunch_, {})();
}

}  // namespace engine
