#include "engine/services/StoreReviewService.h"
#include "game/economy/BegController.h"
#include "tests/services/ServiceLayerFixture.h"

using game::EventName;
using game::Events;
using game::ReviewPopUp;

namespace {

class ReviewPopUpTest : public testing_support::ServiceLayerFixture {
protected:
    void SetUp() override {
        CreateExtensions();
        Step();
    }
    static engine::StoreReviewService& review() { return engine::StoreReviewService::Current(); }
    static void ActivateTask() {
        Events::InvokeEvent(EventName::CardTaskActivated, std::string("Haircut"));
    }
};

TEST_F(ReviewPopUpTest, AsksAfterTheThresholdOnceTheStoryEnds) {
    engine::PrefsStore::SetInt("RequestReviewLevel", 2);
    ActivateTask();
    RunFor(1);
    EXPECT_FALSE(review().IsRequestPending());
    EXPECT_EQ(ReviewPopUp::ActivatedTaskCount(), 1);

    game::BegController::SetIsStoryOngoing(true);
    ActivateTask();
    RunFor(3);
    EXPECT_FALSE(review().IsRequestPending());
    game::BegController::SetIsStoryOngoing(false);
    RunFor(0.2f);
    EXPECT_FALSE(review().IsRequestPending());
    RunFor(0.1f);  // 0.25 s after the story ended
    ASSERT_TRUE(review().IsRequestPending());
    EXPECT_FALSE(ReviewPopUp::IsReviewPopUpShown());  // not before the store has answered

    review().AnswerRequest(true);
    Step();
    EXPECT_TRUE(ReviewPopUp::IsReviewPopUpShown());
    EXPECT_TRUE(review().IsLaunchPending());
    review().FinishLaunch();
    Step();

    // Later activations above the threshold never ask again.
    ActivateTask();
    RunFor(1);
    EXPECT_EQ(journal().Count("StoreReview", "RequestReviewFlow"), 1);
    EXPECT_EQ(journal().Count("StoreReview", "LaunchReviewFlow"), 1);
}

TEST_F(ReviewPopUpTest, AFailedRequestIsNotRecordedAndTheNextTaskAsksAgain) {
    engine::PrefsStore::SetInt("RequestReviewLevel", 1);
    ActivateTask();
    RunFor(0.6f);
    ASSERT_TRUE(review().IsRequestPending());
    ActivateTask();  // while the store has not answered: no second request
    RunFor(1);
    EXPECT_EQ(journal().Count("StoreReview", "RequestReviewFlow"), 1);
    review().AnswerRequest(false);
    Step();
    EXPECT_FALSE(review().IsLaunchPending());
    EXPECT_FALSE(ReviewPopUp::IsReviewPopUpShown());

    ActivateTask();
    RunFor(1);
    EXPECT_EQ(journal().Count("StoreReview", "RequestReviewFlow"), 2);
    review().AnswerRequest(true);
    Step();
    EXPECT_TRUE(ReviewPopUp::IsReviewPopUpShown());
}

TEST_F(ReviewPopUpTest, AStoredShownFlagSuppressesEveryRequest) {
    engine::PrefsStore::SetInt("RequestReviewLevel", 0);
    engine::PrefsStore::SetInt("IsReviewPopUpShown", 1);
    ActivateTask();
    RunFor(1);
    ReviewPopUp::AskReview();
    EXPECT_EQ(journal().Count("StoreReview", "RequestReviewFlow"), 0);
}

TEST_F(ReviewPopUpTest, TheDefaultThresholdNeverAsks) {
    for (int i = 0; i < 5; ++i) ActivateTask();
    RunFor(1);
    EXPECT_EQ(ReviewPopUp::ActivatedTaskCount(), 5);
    EXPECT_EQ(journal().Count("StoreReview", "RequestReviewFlow"), 0);
}

}  // namespace
