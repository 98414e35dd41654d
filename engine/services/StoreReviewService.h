#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// What a successful review request gives for the launch.
struct ReviewInfo {
    int id = 0;
};

// Stand-in for the store's in-app review flow: a request that answers with review information
// or an error, and a launch that takes that information. The test answers each step
// (AnswerRequest, FinishLaunch); on a device (UseDevice) both succeed on their own.
class StoreReviewService {
public:
    using RequestCallback = std::function<void(std::optional<ReviewInfo> info, std::string error)>;

    static StoreReviewService& Current();

    void RequestReviewFlow(RequestCallback onDone);
    void LaunchReviewFlow(ReviewInfo info, std::function<void()> onDone);

    void UseDevice() { device_ = true; }
    bool IsRequestPending() const { return static_cast<bool>(onRequest_); }
    bool IsLaunchPending() const { return static_cast<bool>(onLaunch_); }
    void AnswerRequest(bool ok);
    void FinishLaunch();

private:
    RequestCallback onRequest_;
    std::function<void()> onLaunch_;
    int nextId_ = 1;
    bool device_ = false;
};

}  // namespace engine
