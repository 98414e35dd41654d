/*
 * Plays the car repair chapter from its opening to the drive into the club level, and checks the
 * timed events, the saved marks and the scene that loads. The chapter is started fresh, resumed
 * with some cards done, or started one card short so that paying for the wheels sets off the
 * ending. Completion finds when the cards were completed and the delay carried by that event, and
 * the ending's rows are counted from there. Two further runs interrupt the ride or take the car
 * away, and the completion mark must survive both.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/save/PrefsStore.h"
#include "game/chapters/carrepair/Story5_FixCar.h"
#include "game/chapters/clubgirl/GirlCommands.h"
#include "game/economy/BegController.h"
#include "game/shell/CustomCameraParameters.h"
#include "game/story/CharacterMovementParameters.h"
#include "game/story/TalkBalloonParameters.h"
#include "tests/chapters/kit/ChapterFixture.h"
#include "tests/support/Timeline.h"

#include <string>

namespace {

using game::EventName;
using game::Story5_FixCar;
using testing_support::Carries;
using Anim = game::CharacterAnimationSituation;

constexpr int kLevel = 7;
const std::string kNeedACar = "I NEED A WORKING CAR TO PICK HER UP!";

// Builds a check for one balloon. The message and delay are captured by value, so the check stays
// valid after this call, and the payload's type is tested first so that another kind of payload
// fails the match instead of being read as a balloon.
std::function<bool(const game::Payload&)> Balloon(std::string message, float delay) {
    return [message, delay](const game::Payload& payload) {
        if (!payload.Is<game::TalkBalloonParameters>()) return false;
        const auto& balloon = payload.As<game::TalkBalloonParameters>();
        return balloon.message == message && balloon.delay == delay;
    };
}

class CarRepairChapterTest : public chapter_tests::ChapterFixture {
protected:
    static Story5_FixCar& Chapter() { return TheChapter<Story5_FixCar>(); }
    // The time the chapter's cards were completed and the delay they carried.
    std::pair<float, float> Completion() const {
        const auto& entries = timeline.Entries();
        for (const auto& e : entries)
            if (e.name == EventName::CardTasksCompleted) return {e.at, e.payload.As<float>()};
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // recorded and zeros are returned, after which the caller carries on.
        ADD_FAILURE() << "the cards never completed";
        return {0.0f, 0.0f};
    }

    // CardTasksCompleted has to stay in this list, because Completion searches the recorded
    // entries for it.
    testing_support::Timeline timeline{{
        EventName::StoryOngoing,
        EventName::CharacterMovement,
        EventName::CharacterAnimationStart,
        EventName::FaceEmoteChange,
        EventName::ShowTalkingBalloon,
        EventName::SetCardUnlockCamera,
        EventName::SetCharacterPositionAndRotation,
        EventName::GirlAnimationMechanic,
        EventName::CardTasksCompleted,
        EventName::OpenCarDriver,
        EventName::SetCarAnimatorTrigger,
        EventName::CharacterParentSet,
        EventName::UIFade,
        EventName::LevelBegin,
    }};
};

TEST_F(CarRepairChapterTest, AFreshChapterWalksToTheCarLooksAtItAndBegsSixSecondsLater) {
    StartChapter(kLevel);
    // Matched apart from the StoryOngoing row below, so the test does not state which of the two
    // comes first at the start.
    EXPECT_TRUE(timeline.Matches(
        begun, {{0.0f, EventName::GirlAnimationMechanic, Carries(game::GirlAnimations::Stand)}}));
    EXPECT_TRUE(timeline.Matches(begun, {{0.0f, EventName::StoryOngoing, Carries(true)}}));
    RunFor(7.0f);
    EXPECT_TRUE(timeline.Matches(
        begun, {
                   {0.0f, EventName::FaceEmoteChange, Carries(game::FaceActivity::SadSoft)},
                   {0.0f, EventName::ShowTalkingBalloon, Balloon(kNeedACar, 1.5f)},
                   {0.15f, EventName::SetCardUnlockCamera,
                    [](const game::Payload& p) {
                        const auto& shot = p.As<game::CustomCameraParameters>();
                        return shot.targetFOV == 40.0f && shot.setDuration == 5.0f && shot.forced &&
                               shot.lookOffset == glm::vec3(-15.0f, 6.0f, 0.0f);
                    }},
                   {4.0f, EventName::CharacterMovement,
                    [](const game::Payload& p) {
                        // Chapter() is asked when the match runs, not when the table is built, so
                        // this check works only while the chapter is still loaded.
                        return p.As<game::CharacterMovementParameters>().target ==
                               Chapter().chapter5StandPos->position();
                    }},
                   {6.0f, EventName::StoryOngoing, Carries(false)},
               }));
    // On arrival at the car the player looked at it.
    EXPECT_EQ(timeline.Count(EventName::CharacterAnimationStart), 1);
    EXPECT_TRUE(game::StoryBase::IsCinematicEntryPassed());
}

TEST_F(CarRepairChapterTest, AResumedChapterBegsAtOnceAtItsSpotAndSaysWhatTheCarIsFor) {
    StartChapter(kLevel, {"Chapter5_FixBody"});
    RunFor(3.0f);
    EXPECT_FALSE(game::BegController::IsStoryOngoing());
    // A resumed player is placed on the spot and does not walk there. Begging is therefore due at
    // 0.0 instead of the 6.0 of a fresh chapter, and the line comes with a delay of 0.5 instead of
    // 1.5.
    EXPECT_EQ(timeline.Count(EventName::CharacterMovement), 0);
    EXPECT_TRUE(
        timeline.Matches(begun, {
                                    {0.0f, EventName::SetCharacterPositionAndRotation,
                                     Carries(Chapter().chapter5StandPos.Get())},
                                    {0.0f, EventName::StoryOngoing, Carries(false)},
                                    {0.0f, EventName::ShowTalkingBalloon, Balloon(kNeedACar, 0.5f)},
                                }));
}

TEST_F(CarRepairChapterTest, TheRepairedCarIsSavedAtOnceThenThePlayerDrivesOffIntoTheClubStreet) {
    // Four cards are done, so the wheels are the last and paying for them completes the chapter.
    StartChapter(
        kLevel, {"Chapter5_FixBody", "Chapter5_FixGlass", "Chapter5_FixRoof", "Chapter5_PaintRed"});
    EXPECT_FALSE(Story5_FixCar::IsStoryCompletedFirstTime());
    RunFor(1.5f);
    timeline.Clear();
    ASSERT_TRUE(PayShownCard("Chapter5_FixWheels"));
    ASSERT_TRUE(RunUntil([&] { return timeline.Count(EventName::CardTasksCompleted) > 0; }, 5.0f));
    // Two different marks are checked. The first-time one is set and stored as soon as the cards
    // complete, while IsStoryCompleted is still false at this point.
    EXPECT_TRUE(Story5_FixCar::IsStoryCompletedFirstTime());
    const engine::PrefValue* mark = saved.Find(game::SaveKeys::IsStoryCompletedFixCar);
    ASSERT_TRUE(mark);
    EXPECT_EQ(*mark, engine::PrefValue(1));
    EXPECT_FALSE(Story5_FixCar::IsStoryCompleted());

    ASSERT_TRUE(RunUntil([&] { return timeline.Count(EventName::CharacterParentSet) > 0; }, 10.0f));
    // The player rides in the drivable car.
    EXPECT_EQ(engine::FindWithTag("Player")->transform().parent()->gameObject().name(), "carDrive");
    ASSERT_TRUE(RunUntil([&] { return shell_tests::ActiveScene() == "Level08_ClubEntry"; }, 15.0f));
    // The timeline belongs to the fixture, so it can be read after the club level has replaced the
    // chapter. With the player in the car at 3.75 and the fade at 8.25, the ride takes four and a
    // half seconds before the screen fades.
    const auto [at, delay] = Completion();
    EXPECT_TRUE(timeline.Matches(
        at,
        {
            {delay, EventName::StoryOngoing, Carries(true)},
            {delay + 0.6f, EventName::FaceEmoteChange, Carries(game::FaceActivity::HappySoft)},
            {delay + 0.6f, EventName::CharacterMovement},
            {delay + 1.15f, EventName::OpenCarDriver},
            {delay + 1.95f, EventName::CharacterAnimationStart, Carries(Anim::GetIntoCarAnimation)},
            {delay + 3.0f, EventName::SetCarAnimatorTrigger, Carries(std::string("CarOpenDoor"))},
            {delay + 3.75f, EventName::CharacterParentSet},
            {delay + 8.25f, EventName::UIFade, Carries(2.0f)},
        }));
}

TEST_F(CarRepairChapterTest, KilledDuringTheRideTheMarkStaysAndTheClubEntryBeginsWithoutTheCar) {
    StartChapter(
        kLevel, {"Chapter5_FixBody", "Chapter5_FixGlass", "Chapter5_FixRoof", "Chapter5_PaintRed"});
    RunFor(1.5f);
    ASSERT_TRUE(PayShownCard("Chapter5_FixWheels"));
    // Long enough for the ending to be under way but short of the next level, which the following
    // line makes sure of. Otherwise the restart would not interrupt the ride.
    RunFor(5.0f);
    ASSERT_EQ(shell_tests::ActiveScene(), "Level07_CarRepair");
    Restart();
    ASSERT_TRUE(PlayToLevelBegin(watch));
    EXPECT_EQ(shell_tests::ActiveScene(), "Level08_ClubEntry");
    // Drops what was recorded up to the beginning of the level, so the count below covers the
    // three seconds of the club entry.
    timeline.Clear();
    EXPECT_TRUE(Story5_FixCar::IsStoryCompletedFirstTime());
    EXPECT_FALSE(Story5_FixCar::IsStoryCompleted());
    RunFor(3.0f);
    for (const char* hidden : {"carDrive", "ClubGirl"})
        EXPECT_FALSE(engine::GameObject::Find(hidden)->activeInHierarchy()) << hidden;
    EXPECT_EQ(timeline.Count(EventName::GirlAnimationMechanic), 0);
}

TEST_F(CarRepairChapterTest, WithoutTheDrivableCarTheRideIsLoggedAndTheChapterStillEnds) {
    StartChapter(
        kLevel, {"Chapter5_FixBody", "Chapter5_FixGlass", "Chapter5_FixRoof", "Chapter5_PaintRed"});
    // Removed after the chapter has started and before the last payment, so the ride finds no car
    // when it begins. The chapter must log the error, skip the parenting and still load the next
    // level.
    engine::Destroy(*engine::GameObject::Find("carDrive"));
    RunFor(1.5f);
    ASSERT_TRUE(PayShownCard("Chapter5_FixWheels"));
    ASSERT_TRUE(RunUntil([&] { return shell_tests::ActiveScene() == "Level08_ClubEntry"; }, 15.0f));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no car named 'carDrive'"));
    EXPECT_EQ(timeline.Count(EventName::CharacterParentSet), 0);
    EXPECT_TRUE(Story5_FixCar::IsStoryCompletedFirstTime());
}

}  // namespace
