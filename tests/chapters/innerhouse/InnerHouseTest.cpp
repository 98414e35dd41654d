/*
 * Plays the inner house level and checks its intro, a start with a card already used, and the two
 * ways it can end. The timeline gives the times, and an emotion or a spoken line serves as the
 * anchor for what follows it. The ending depends on a remote flag that the test changes while the
 * chapter runs, so the order of setting the flag and paying the card matters.
 */
#include "content/chapters/innerhouse/InnerHouseScene.h"
#include "engine/core/Transform.h"
#include "game/chapters/innerhouse/Story4_FixInnerHouse.h"
#include "game/economy/BegController.h"
#include "game/framework/SaveKeys.h"
#include "game/services/QVRemoteConfig.h"
#include "game/story/CharacterAnimationSituation.h"
#include "tests/chapters/kit/ChapterFixture.h"

namespace {

using chapter_tests::Says;
using game::EventName;
using testing_support::Carries;
using testing_support::Timeline;
using enum game::CharacterAnimationSituation;

constexpr int kLevel = 5;
// With these four done, the TV stand is the card that is left, and paying it ends the level.
const std::vector<std::string> kAllButTheLast{"Chapter4_FixChair", "Chapter4_FixWall",
                                              "Chapter4_FixPaint", "Chapter4_FixGround"};

class InnerHouseTest : public chapter_tests::ChapterFixture {
protected:
    game::Story4_FixInnerHouse& Chapter() { return TheChapter<game::Story4_FixInnerHouse>(); }
    engine::Transform& Player() { return engine::FindWithTag("Player")->transform(); }

    Timeline timeline{{EventName::CharacterAnimationStart, EventName::FaceEmoteChange,
                       EventName::ShowTalkingBalloon, EventName::OpenDoorHouse,
                       EventName::SetCardUnlockCamera, EventName::UIFade, EventName::LevelEnd}};
};

TEST_F(InnerHouseTest, TheIntroOpensTheDoorAndThePlayerPromisesABetterRoom) {
    StartChapter(kLevel);
    ASSERT_TRUE(RunUntil([] { return game::StoryBase::IsCinematicEntryPassed(); }, 40.0f));
    const float start =
        *timeline.AtFirst(EventName::FaceEmoteChange, Carries(game::FaceActivity::HappyHard));
    EXPECT_TRUE(timeline.Matches(start, {{0.25f, EventName::OpenDoorHouse}}));
    // The dialogue has an anchor of its own, the sad face, so the time between the opening door
    // and the complaint is left free. The replies come 2.0 and 3.5 seconds after it.
    const float complaint =
        *timeline.AtFirst(EventName::FaceEmoteChange, Carries(game::FaceActivity::SadHard));
    EXPECT_TRUE(timeline.Matches(
        complaint, {{0.0f, EventName::ShowTalkingBalloon, Says("I DESERVE BETTER THAN THIS!")},
                    {2.0f, EventName::ShowTalkingBalloon, Says("ME TOO!")},
                    {3.5f, EventName::ShowTalkingBalloon, Says("CONSIDER IT DONE!")}}));
    EXPECT_FALSE(game::BegController::IsStoryOngoing());
    EXPECT_TRUE(Chapter()._cameraIdle->activeSelf());
    EXPECT_FALSE(Chapter()._cameraIntro->activeSelf());
    // He has walked here, so some slack is allowed; the resumed start below places him and asks
    // for 0.05.
    EXPECT_LT(glm::distance(Player().position(), Chapter()._pointBeg->position()), 0.3f);
}

TEST_F(InnerHouseTest, ResumedNoDoorOpensAndBeggingIsLiveAtOnce) {
    // One used card is enough for the chapter to count as resumed.
    StartChapter(kLevel, {"Chapter4_FixChair"});
    Step();
    EXPECT_FALSE(game::BegController::IsStoryOngoing());
    RunFor(3.0f);
    EXPECT_EQ(timeline.Count(EventName::OpenDoorHouse), 0);
    // The list is narrowed to the player's own lines, so what others might say does not matter
    // here.
    EXPECT_EQ(chapter_tests::Lines(timeline, game::TalkingOwner::Player),
              std::vector<std::string>{});
    EXPECT_LT(glm::distance(Player().position(), Chapter()._pointBeg->position()), 0.05f);
}

// The closing line follows the remote flag as it stands when the line is due.
TEST_F(InnerHouseTest, TheClosingLineFollowsTheBedroomFlagAtTheMomentOfTheOutro) {
    struct Case {
        bool bedroom;
        const char* line;
        const char* next;
    };
    // The flag settles both the question and the scene that follows, so each case checks the two
    // together: false leads to the car repair, true to the bedroom.
    for (const Case& c : {Case{false, "CAN YOU PICK ME UP TOMORROW??", "Level07_CarRepair"},
                          Case{true, "SHALL WE MOVE TO THE BEDROOM?", "Level06_Bedroom"}}) {
        SCOPED_TRACE(c.line);
        Stop();
        saved.EraseAll();
        timeline.Clear();
        StartChapter(kLevel, kAllButTheLast);
        // The flag starts as the opposite of what the case wants. An outro that had read it at the
        // start or at the purchase would speak the wrong line.
        game::QVRemoteConfig::SetEnableBedroom(!c.bedroom);
        RunFor(1.0f);
        ASSERT_TRUE(PayShownCard("Chapter4_FixTVStand"));
        ASSERT_TRUE(RunUntil([&] { return timeline.Count(EventName::LevelEnd) > 0; }, 10.0f));
        // Turned to its real value after the level has ended but before the line is spoken, which
        // leaves the outro as the one moment that can give the right result.
        game::QVRemoteConfig::SetEnableBedroom(c.bedroom);  // fetched during the chapter
        ASSERT_TRUE(RunUntil([&] { return timeline.Count(EventName::UIFade) > 0; }, 30.0f));
        const float line = *timeline.AtFirst(EventName::ShowTalkingBalloon, Says(c.line));
        // The answer, the happy face and the dance share one moment two seconds after the
        // question, and the fade comes two seconds later, carrying 2.4 as its value.
        EXPECT_TRUE(timeline.Matches(
            line, {{2.0f, EventName::FaceEmoteChange, Carries(game::FaceActivity::HappySoft)},
                   {2.0f, EventName::ShowTalkingBalloon, Says("SURE!")},
                   {2.0f, EventName::CharacterAnimationStart, Carries(Dance)},
                   {4.0f, EventName::UIFade, Carries(2.4f)}}));
        ASSERT_TRUE(RunUntil([&] { return shell_tests::ActiveScene() == c.next; }, 5.0f));
    }
}

}  // namespace
