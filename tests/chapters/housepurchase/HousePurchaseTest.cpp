/*
 * Runs the house purchase level from its intro to the change of scene, and checks the order and
 * timing of its events and where the player ends up. The tests wait for the intro to pass, then
 * pay the card, send the completion event themselves or load the level again. Those that look at
 * what comes after the intro clear the timeline first, so that the intro's own walk and line do
 * not count.
 */
#include "content/chapters/housepurchase/HousePurchaseScene.h"
#include "engine/core/Transform.h"
#include "game/chapters/housepurchase/Story2_BuyAHouse.h"
#include "game/economy/BegController.h"
#include "game/shell/LevelFlow.h"
#include "game/story/CharacterAnimationSituation.h"
#include "tests/chapters/kit/ChapterFixture.h"

namespace {

using chapter_tests::Says;
using game::EventName;
using testing_support::Carries;
using testing_support::Timeline;
using enum game::CharacterAnimationSituation;

constexpr int kLevel = 3;
// The one card these tests pay; buying it brings the level to its end.
const char* const kCard = "Chapter2_BuyHouse";

class HousePurchaseTest : public chapter_tests::ChapterFixture {
protected:
    game::Story2_BuyAHouse& Chapter() { return TheChapter<game::Story2_BuyAHouse>(); }
    // The player is looked up by tag on each call, so the distance is right even after the level
    // has been loaded again.
    float DistanceToFront() {
        return glm::distance(engine::FindWithTag("Player")->transform().position(),
                             Chapter().onHouseFrontChapter2->position());
    }

    Timeline timeline{{EventName::CharacterMovement, EventName::CharacterAnimationStart,
                       EventName::SetCardUnlockCamera, EventName::ShowTalkingBalloon,
                       EventName::FaceEmoteChange, EventName::UIFade, EventName::LevelEnd,
                       EventName::StoryOngoing}};
};

TEST_F(HousePurchaseTest, TheIntroWalksUpToTheHouseAndBegsWhileThePlayerSaysItNeedsOne) {
    StartChapter(kLevel);
    ASSERT_TRUE(RunUntil([] { return game::StoryBase::IsCinematicEntryPassed(); }, 10.0f));
    const float walk = *timeline.At(EventName::CharacterMovement);
    // Walk and hold begin together, and two seconds later the pose, the shot, the line and the
    // release all fall on the same moment. The shot's matcher is left empty, so its target is not
    // compared.
    EXPECT_TRUE(timeline.Matches(
        walk, {{0.0f, EventName::StoryOngoing, Carries(true)},
               {2.0f, EventName::CharacterAnimationStart, Carries(LookCamera)},
               {2.0f, EventName::SetCardUnlockCamera, {}, "the close-up on the chest"},
               {2.0f, EventName::ShowTalkingBalloon, Says("I NEED A HOUSE!")},
               {2.0f, EventName::StoryOngoing, Carries(false)}}));
    const auto balloons =
        timeline.Payloads<game::TalkBalloonParameters>(EventName::ShowTalkingBalloon);
    ASSERT_EQ(balloons.size(), 1u);
    EXPECT_EQ(balloons[0].key, "");  // the same text in every language
    EXPECT_FLOAT_EQ(balloons[0].delay, 2.0f);
    // Begging is released two seconds after the walk begins, without a check that he has arrived.
    // The distance is therefore measured three seconds later.
    RunFor(3.0f);
    EXPECT_LT(DistanceToFront(), 0.3f);
    EXPECT_FALSE(game::BegController::IsStoryOngoing());
}

TEST_F(HousePurchaseTest, TheCardEndsTheLevelWithACheerAndAWalkIntoTheHouse) {
    StartChapter(kLevel);
    ASSERT_TRUE(RunUntil([] { return game::StoryBase::IsCinematicEntryPassed(); }, 10.0f));
    RunFor(3.0f);
    timeline.Clear();
    log.Clear();
    ASSERT_TRUE(PayShownCard(kCard));
    ASSERT_TRUE(RunUntil([&] { return timeline.Count(EventName::LevelEnd) > 0; }, 10.0f));
    ASSERT_TRUE(RunUntil([&] { return timeline.Count(EventName::UIFade) > 0; }, 10.0f));
    const float cheer = *timeline.AtFirst(EventName::CharacterAnimationStart, Carries(SuccesJump));
    EXPECT_TRUE(log.Contains("Chapter2EndAnimationMechanic"));
    // The cheer plays alone for 1.5 seconds, then the sad face, the walk and the fade start
    // together, so the screen darkens while he is walking in.
    EXPECT_TRUE(timeline.Matches(
        cheer, {{0.0f, EventName::CharacterAnimationStart, Carries(SuccesJump)},
                {1.5f, EventName::FaceEmoteChange, Carries(game::FaceActivity::SadSoft)},
                {1.5f, EventName::CharacterMovement},
                {1.5f, EventName::UIFade, Carries(3.0f)}}));
    ASSERT_TRUE(RunUntil([] { return shell_tests::ActiveScene() == "Level04_OuterHouse"; }, 5.0f));
    EXPECT_GT(*timeline.At(EventName::UIFade) - cheer, 1.4f);
}

TEST_F(HousePurchaseTest, ASecondCompletionEndsTheLevelOnceButPlaysASecondOutro) {
    StartChapter(kLevel);
    ASSERT_TRUE(RunUntil([] { return game::StoryBase::IsCinematicEntryPassed(); }, 10.0f));
    timeline.Clear();
    // The event is sent by hand, without a purchase. The second comes after 0.5 seconds, before
    // the first outro has reached its fade at 1.5, so both outros are under way at once.
    game::Events::InvokeEvent(EventName::CardTasksCompleted, 0.0f);
    RunFor(0.5f);
    game::Events::InvokeEvent(EventName::CardTasksCompleted, 0.0f);
    ASSERT_TRUE(RunUntil([] { return shell_tests::ActiveScene() == "Level04_OuterHouse"; }, 6.0f));
    // One level end but two fades: the level's end is guarded against a repeat, the outro is not.
    EXPECT_EQ(timeline.Count(EventName::LevelEnd), 1);
    EXPECT_EQ(timeline.Count(EventName::UIFade), 2);
}

TEST_F(HousePurchaseTest, ResumedThePlayerBegsInFrontOfTheHouseWithNoLineAndNoCloseUp) {
    StartChapter(kLevel);
    ASSERT_TRUE(RunUntil([] { return game::StoryBase::IsCinematicEntryPassed(); }, 10.0f));
    RunFor(3.0f);
    // The level reloaded in the same run, as after an energy game.
    timeline.Clear();
    game::LevelFlow::LoadLevel();
    ASSERT_TRUE(PlayToLevelBegin(watch));
    Step();
    // The limit is tighter than the 0.3 allowed after a walk, because here he is placed at the
    // spot and has no walk to finish.
    EXPECT_LT(DistanceToFront(), 0.05f);
    EXPECT_FALSE(game::BegController::IsStoryOngoing());
    // Five seconds is well past the two at which the intro would have spoken, so silence here
    // means that it did not start.
    RunFor(5.0f);
    EXPECT_EQ(timeline.Count(EventName::ShowTalkingBalloon), 0);
    EXPECT_EQ(timeline.Count(EventName::SetCardUnlockCamera), 0);
}

}  // namespace
