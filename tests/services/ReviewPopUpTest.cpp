/*
 * Checks when the game asks the store for a review: activated card tasks are counted against a
 * saved threshold, a running story holds the request back, and the store's answer decides whether
 * the review counts as shown. The first fixture raises task events by hand and plays the store's
 * side through the review service. The second plays chapter one and pays real cards, so the same
 * path runs from card to request. The journal counts requests across a whole test, which is how
 * repeats are caught.
 */
#include "engine/core/Time.h"
#include "engine/scene/FindObjects.h"
#include "engine/services/StoreReviewService.h"
#include "game/economy/BegController.h"
#include "game/shell/GameLoop.h"
#include "game/story/CardObject.h"
#include "tests/services/ServiceLayerFixture.h"
#include "tests/shell/ShellRun.h"

using game::EventName;
using game::Events;
using game::ReviewPopUp;

namespace {

class ReviewPopUpTest : public testing_support::ServiceLayerFixture {
protected:
    // The extensions exist before a test saves its threshold, so the threshold has to be read when
    // a task is activated, not once at creation.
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
    // The two runs bracket the delay: at 0.2 s nothing may be pending, and at 0.3 s the request
    // must be.
    RunFor(0.2f);
    EXPECT_FALSE(review().IsRequestPending());
    RunFor(0.1f);  // 0.25 s after the story ended
    ASSERT_TRUE(review().IsRequestPending());
    EXPECT_FALSE(ReviewPopUp::IsReviewPopUpShown());  // not before the store has answered

    review().AnswerRequest(true);
    Step();
    EXPECT_TRUE(ReviewPopUp::IsReviewPopUpShown());
    // The review is already recorded as shown while its launch is still pending, so the flag
    // follows the store's answer and not the end of the launch.
    EXPECT_TRUE(review().IsLaunchPending());
    review().FinishLaunch();
    Step();

    // Later activations above the threshold never ask again.
    ActivateTask();
    RunFor(1);
    EXPECT_EQ(journal().Count("StoreReview", "RequestReviewFlow"), 1);
    EXPECT_EQ(journal().Count("StoreReview", "LaunchReviewFlow"), 1);
}

// With a threshold of 1, the retry happens at a count of three. The comparison must therefore
// accept counts above the threshold, or a failed request could not be repeated.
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

// A threshold of 0 is met by the first task, so the saved flag alone holds the request back. The
// direct AskReview call must respect it too.
TEST_F(ReviewPopUpTest, AStoredShownFlagSuppressesEveryRequest) {
    engine::PrefsStore::SetInt("RequestReviewLevel", 0);
    engine::PrefsStore::SetInt("IsReviewPopUpShown", 1);
    ActivateTask();
    RunFor(1);
    ReviewPopUp::AskReview();
    EXPECT_EQ(journal().Count("StoreReview", "RequestReviewFlow"), 0);
}

TEST_F(ReviewPopUpTest, TheDefaultThresholdNeverAsks) {
    // The same task name is sent five times and counts as five; activations are not merged by
    // name.
    for (int i = 0; i < 5; ++i) ActivateTask();
    RunFor(1);
    EXPECT_EQ(ReviewPopUp::ActivatedTaskCount(), 5);
    EXPECT_EQ(journal().Count("StoreReview", "RequestReviewFlow"), 0);
}

// Chapter one as it ships, with a threshold of two card tasks saved from an earlier fetch.
class ReviewInChapterOneTest : public shell_tests::GameRun {
protected:
    static engine::StoreReviewService& review() { return engine::StoreReviewService::Current(); }
    // Pays the first open card in full; false when none is left.
    static bool PayACard() {
        for (game::CardObject* card : engine::FindObjectsOfType<game::CardObject>())
            if (card->isReqiuared && card->CardCurrentValue() < card->CardGoal()) {
                // Adds the whole goal and not the remainder, so a card that was partly paid is
                // filled as well.
                card->AddMoneyToCardValue(static_cast<int>(card->CardGoal()));
                return true;
            }
        return false;
    }
    shell_tests::LevelBeginWatch watch;
};

TEST_F(ReviewInChapterOneTest, TheSecondPaidCardAsksForTheReviewOnceInTheWholeChapter) {
    // The threshold goes into the saved game before Start, so the run begins with it already
    // there.
    saved.Put("RequestReviewLevel", 2);
    Start();
    ASSERT_TRUE(PlayToLevelBegin(watch));
    RunFor(11.0f);
    ASSERT_TRUE(PayACard());
    RunFor(1.0f);
    ASSERT_EQ(ReviewPopUp::ActivatedTaskCount(), 1);
    ASSERT_TRUE(PayACard());
    ASSERT_TRUE(RunUntil([] { return ReviewPopUp::ActivatedTaskCount() == 2; }, 2.0f));

    // The card's story plays on; the review is asked a quarter of a second after it has ended.
    EXPECT_TRUE(game::BegController::IsStoryOngoing());
    // Negative means that no end has been seen. A story that starts again resets it, so the time
    // kept is the first frame after the latest story.
    float storyEnded = -1.0f;
    // Gives up after 1800 frames, thirty seconds at 60 frames a second, so a missing request fails
    // the assertion below and does not hang the test.
    for (int frame = 0; frame < 60 * 30 && !review().IsRequestPending(); ++frame) {
        Step();
        if (game::BegController::IsStoryOngoing())
            storyEnded = -1.0f;
        else if (storyEnded < 0.0f)
            storyEnded = engine::Time::time();
    }
    ASSERT_TRUE(review().IsRequestPending());
    // The end of the story is noticed a frame at a time, and 0.02 s is a little more than one
    // frame of 1/60 s.
    EXPECT_NEAR(engine::Time::time() - storyEnded, 0.25f, 0.02f);
    review().AnswerRequest(true);
    Step();
    EXPECT_TRUE(ReviewPopUp::IsReviewPopUpShown());
    review().FinishLaunch();

    // Chapter one's cards only: the next level has cards of its own.
    for (int round = 0; round < 10 && game::GameLoop::Level() == 1; ++round) {
        PayACard();
        RunFor(3.0f);
    }
    // Two cards were paid before the review and three after it. Those three are above the
    // threshold and must not ask again.
    EXPECT_EQ(ReviewPopUp::ActivatedTaskCount(), 5);
    EXPECT_EQ(engine::ServiceJournal::Current().Count("StoreReview", "RequestReviewFlow"), 1);
}

}  // namespace
