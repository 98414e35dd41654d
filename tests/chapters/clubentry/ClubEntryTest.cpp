/*
 * Plays the chapter at the club door in a running game and compares what it raises on the event
 * bus with tables of seconds and payloads. A test enters a level, pays cards through the fixture,
 * and takes the moment of the start, the payment or the completion as the zero of its table. The
 * recorder keeps engine times and runs on through scene changes, so it is cleared where earlier
 * events would disturb the next check. Positions are copied while the scene is loaded because some
 * tables are compared after the next scene has replaced it.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/chapters/carrepair/Story5_FixCar.h"
#include "game/chapters/clubentry/ClubBodyGuardAnimationManager.h"
#include "game/chapters/clubentry/Story6_GetIntoClub.h"
#include "game/chapters/clubgirl/GirlCommands.h"
#include "game/economy/BegController.h"
#include "game/shell/StoryFlag.h"
#include "game/story/CharacterMovementParameters.h"
#include "game/story/TalkBalloonParameters.h"
#include "tests/chapters/kit/ChapterFixture.h"
#include "tests/support/Timeline.h"

#include <string>
#include <vector>

namespace {

using game::BodyGuardAnimations;
using game::EventName;
using game::GirlAnimations;
using game::GirlMovementSituations;
using game::Story6_GetIntoClub;
using testing_support::Carries;
using Anim = game::CharacterAnimationSituation;
using Row = testing_support::Timeline::Row;

// The level whose scene is Level08_ClubEntry. Enter reads the chapter's points for this level
// alone.
constexpr int kLevel = 8;
// Done in advance on level 7, so that paying Chapter5_FixWheels completes that chapter and leads
// on to this one.
const std::vector<std::string> kCarCardsButWheels{"Chapter5_FixBody", "Chapter5_FixGlass",
                                                  "Chapter5_FixRoof", "Chapter5_PaintRed"};

// Matches a movement by its target. The point is captured by value when the table is built, so it
// has to be filled in before that, and it stays usable after its Transform is gone. The comparison
// is exact: a target merely near the point fails.
std::function<bool(const game::Payload&)> WalksTo(glm::vec3 point) {
    return [point](const game::Payload& payload) {
        return payload.As<game::CharacterMovementParameters>().target == point;
    };
}

// False for an object that does not exist as well as for one that is inactive or sits under an
// inactive parent, so a false result does not tell hidden from destroyed.
bool Shown(std::string_view name) {
    const engine::GameObject* object = engine::GameObject::Find(name);
    return object && object->activeInHierarchy();
}

class ClubEntryTest : public chapter_tests::ChapterFixture {
protected:
    static Story6_GetIntoClub& Chapter() { return TheChapter<Story6_GetIntoClub>(); }
    // The chapter's points, kept for the tables checked after its scene is gone.
    void Enter(int level, const std::vector<std::string>& doneCards = {}) {
        StartChapter(level, doneCards);
        // On another level this chapter's component is not there to ask, so the three points stay
        // zero and the test has to read those it needs once the scene has changed.
        if (level != kLevel) return;
        door = Chapter().onClubEntrence->position();
        stand = Chapter().characterStandPosChapter6->position();
        inside = Chapter().inClub->position();
    }
    // When the member was first raised; fails the test when it never was.
    float When(EventName name) const {
        // ADD_FAILURE marks the test as failed but lets it run on. The 0.0 returned then becomes
        // the origin of the caller's table, so a mismatch reported after this message is a
        // consequence of it.
        const auto at = timeline.At(name);
        if (!at) ADD_FAILURE() << engine::EnumName(name) << " never came";
        return at.value_or(0.0f);
    }
    // Pays the card and runs until its attempt has begun (its club event), or the cards completed.
    // The refusal's end every attempt shares, from the fall on.
    std::vector<Row> FallAndBack(float fall) const {
        // The argument is the second of the fall on the caller's own clock. A fall at 5.7 gives
        // the walk back and the look at the camera at 14.8 and the released story flag at 15.3.
        return {
            {fall, EventName::CharacterAnimationStart, Carries(Anim::CallFearAndFall)},
            {fall + 9.1f, EventName::CharacterMovement, WalksTo(stand)},
            {fall + 9.1f, EventName::CharacterAnimationStart, Carries(Anim::LookCamera)},
            {fall + 9.6f, EventName::StoryOngoing, Carries(false)},
        };
    }
    // Takes the first list by value and appends to that copy, so the order is kept: the rows
    // passed first must be the earlier ones.
    static std::vector<Row> Join(std::vector<Row> rows, const std::vector<Row>& more) {
        rows.insert(rows.end(), more.begin(), more.end());
        return rows;
    }

    // Copies of positions, not pointers to Transforms, so they outlive the chapter's scene. They
    // hold zero until Enter or the test itself sets them.
    glm::vec3 door{0.0f};
    glm::vec3 stand{0.0f};
    glm::vec3 inside{0.0f};
    // The events the recorder listens for. An event used in a table or a count has to be listed
    // here, otherwise a row for it finds nothing and a count of zero proves nothing.
    testing_support::Timeline timeline{{
        EventName::StoryOngoing,
        EventName::CharacterMovement,
        EventName::CharacterAnimationStart,
        EventName::FaceEmoteChange,
        EventName::SetCardUnlockCamera,
        EventName::SetCharacterPositionAndRotation,
        EventName::GirlAnimationMechanic,
        EventName::GirlMovementMechanic,
        EventName::BodyGuardAnimTrigger,
        EventName::OpenClubDoor,
        EventName::MoneyObjectSetActive,
        EventName::MakeChildAndAlignCharacter,
        EventName::CharacterParentSet,
        EventName::SetCarAnimatorTrigger,
        EventName::UIFade,
        EventName::GiveMoneyClub,
        EventName::GoDanceClub,
        EventName::ComeWithLimousine,
        EventName::CardTasksCompleted,
        EventName::LevelBegin,
    }};
};

TEST_F(ClubEntryTest, AfterARestartTheIntroIsTheRefusalAloneWithTheGirlAndTheCarHidden) {
    // Starting directly on the level, without playing the car repair first, is what makes this a
    // restart.
    Enter(kLevel);
    RunFor(17.5f);
    EXPECT_FALSE(Shown("ClubGirl"));
    EXPECT_FALSE(Shown("carDrive"));
    // No command reached the girl at all, so the arrival was skipped and not merely played with
    // her hidden.
    EXPECT_EQ(timeline.Count(EventName::GirlAnimationMechanic), 0);
    // The fall at 7.2 puts the walk back at 16.3 and the end of the story at 16.8, which leaves
    // 0.7 seconds of the 17.5 that were run.
    EXPECT_TRUE(timeline.Matches(
        begun, {
                   {0.0f, EventName::StoryOngoing, Carries(true)},
                   {1.1f, EventName::SetCardUnlockCamera},
                   {1.1f, EventName::CharacterMovement, WalksTo(door)},
                   {3.7f, EventName::FaceEmoteChange, Carries(game::FaceActivity::SadSoft)},
                   {5.2f, EventName::BodyGuardAnimTrigger, Carries(BodyGuardAnimations::NoAnim)},
                   {7.2f, EventName::CharacterAnimationStart, Carries(Anim::CallFearAndFall)},
                   {16.3f, EventName::CharacterMovement, WalksTo(stand)},
                   {16.8f, EventName::StoryOngoing, Carries(false)},
               }));
    EXPECT_TRUE(game::StoryBase::IsCinematicEntryPassed());
}

TEST_F(ClubEntryTest, AResumedChapterBegsAtOnceWithoutTheGirlOrTheCar) {
    // One finished card is enough for the chapter to count as resumed.
    Enter(kLevel, {"Chapter6_RedHair"});
    RunFor(1.0f);
    // The intro raises the story flag at 0.0, so a lowered flag after one second shows that it was
    // not started.
    EXPECT_FALSE(game::BegController::IsStoryOngoing());
    EXPECT_EQ(timeline.Count(EventName::CharacterMovement), 0);
    EXPECT_FALSE(Shown("ClubGirl"));
    EXPECT_FALSE(Shown("carDrive"));
}

TEST_F(ClubEntryTest, StraightAfterTheCarRepairTheCarBringsTheGirlWhomTheBouncerLetsIn) {
    // The points are not read here because the level is not this chapter's.
    Enter(7, kCarCardsButWheels);
    RunFor(1.5f);
    ASSERT_TRUE(PayShownCard("Chapter5_FixWheels"));
    // Level 7 has already begun, so the wait is for one more beginning than there were when the
    // card was paid.
    const std::size_t begins = watch.Begins().size();
    ASSERT_TRUE(RunUntil([&] { return watch.Begins().size() > begins; }, 15.0f));
    ASSERT_EQ(shell_tests::ActiveScene(), "Level08_ClubEntry");
    // Drops what the car repair raised. The origin is taken right after it, at the beginning of
    // the new level.
    timeline.Clear();
    const float origin = engine::Time::time();
    // This flag selects the arrival with the car; a later test sets it by hand to get the same
    // scene. It has to be lowered again by the time the level has begun.
    EXPECT_FALSE(game::Story5_FixCar::IsStoryCompleted());
    // Enter left this at zero. It has to be read before the table below is built, since WalksTo
    // copies the value.
    door = Chapter().onClubEntrence->position();
    // The player sits in the car that picks the girl up.
    RunFor(0.1f);
    ASSERT_TRUE(engine::FindWithTag("Player"));
    // Compares addresses, so the car must be the direct parent of the player and not some object
    // further up.
    EXPECT_EQ(engine::FindWithTag("Player")->transform().parent(),
              &engine::GameObject::Find("carDrive")->transform());

    RunFor(24.0f);
    // The refusal follows the arrival on the same clock as after a restart: its story flag rises
    // at 18.55, the walk starts 1.1 later at 19.65, and the bouncer says no 5.2 later at 23.75.
    // The run of 24.1 seconds ends shortly after that last row.
    EXPECT_TRUE(timeline.Matches(
        origin,
        {
            {1.5f, EventName::GirlAnimationMechanic, Carries(GirlAnimations::Hello)},
            {4.5f, EventName::GirlAnimationMechanic, Carries(GirlAnimations::Walk)},
            {4.5f, EventName::GirlMovementMechanic,
             Carries(GirlMovementSituations::MoveTowardsCar)},
            {5.75f, EventName::GirlAnimationMechanic, Carries(GirlAnimations::GetInCar)},
            {8.25f, EventName::SetCarAnimatorTrigger, Carries(std::string("CarComeClub"))},
            {10.55f, EventName::GirlAnimationMechanic, Carries(GirlAnimations::GetOutCar)},
            {10.55f, EventName::CharacterAnimationStart, Carries(Anim::GetOutCarAnimation)},
            {15.05f, EventName::GirlMovementMechanic,
             Carries(GirlMovementSituations::InFrontOfBodyguard)},
            {15.05f, EventName::CharacterParentSet},
            {15.05f, EventName::CharacterMovement},
            {15.05f, EventName::SetCardUnlockCamera},
            {17.05f, EventName::BodyGuardAnimTrigger, Carries(BodyGuardAnimations::LetTrought)},
            {18.05f, EventName::UIFade, Carries(1.0f)},
            {18.55f, EventName::SetCharacterPositionAndRotation},
            {18.55f, EventName::StoryOngoing, Carries(true)},
            {19.65f, EventName::CharacterMovement, WalksTo(door)},
            {23.75f, EventName::BodyGuardAnimTrigger, Carries(BodyGuardAnimations::NoAnim)},
        }));
    // Both are gone once the player walks to the door alone.
    EXPECT_FALSE(Shown("ClubGirl"));
    EXPECT_FALSE(Shown("carDrive"));
}

TEST_F(ClubEntryTest, ThreeAttemptsAreRefusedAndTheNewLookThenWalksThePlayerIn) {
    Enter(kLevel);
    // The intro lowers the story flag at 16.8, so at 17.0 the first card can be paid.
    RunFor(17.0f);

    const float money = PayAndAwait(timeline, "Chapter6_TipBouncer", EventName::GiveMoneyClub);
    // Long enough for the whole refusal: the fall at 5.7 plus 9.6 ends it at 15.3.
    RunFor(16.0f);
    EXPECT_TRUE(timeline.Matches(
        money,
        Join(
            {
                {0.0f, EventName::StoryOngoing, Carries(true)},
                {0.0f, EventName::MoneyObjectSetActive, Carries(true)},
                {1.1f, EventName::SetCardUnlockCamera},
                {1.1f, EventName::CharacterMovement, WalksTo(door)},
                {3.7f, EventName::BodyGuardAnimTrigger, Carries(BodyGuardAnimations::NoAnim)},
                {3.7f, EventName::CharacterAnimationStart, Carries(Anim::GiveMoney)},
                {5.7f, EventName::MoneyObjectSetActive, Carries(false)},
            },
            FallAndBack(5.7f))));

    // The origin moves to this attempt, so the rows of the tip before it need not be cleared from
    // the recorder.
    const float dance = PayAndAwait(timeline, "Chapter6_Dance", EventName::GoDanceClub);
    // The dance falls at 7.2 and ends at 16.8, later than the tip, hence the longer run.
    RunFor(17.5f);
    EXPECT_TRUE(timeline.Matches(
        dance,
        Join(
            {
                {0.0f, EventName::StoryOngoing, Carries(true)},
                {1.1f, EventName::CharacterMovement, WalksTo(door)},
                {3.7f, EventName::CharacterAnimationStart, Carries(Anim::Dance)},
                {5.2f, EventName::BodyGuardAnimTrigger, Carries(BodyGuardAnimations::NoAnim)},
            },
            FallAndBack(7.2f))));

    const float limousine =
        PayAndAwait(timeline, "Chapter6_Limousine", EventName::ComeWithLimousine);
    RunFor(25.0f);
    // The end is written out instead of taken from FallAndBack because the look at the camera
    // differs. The fall at 14.35 still gives the walk back at 23.45 and the end at 23.95, but here
    // the look comes with the end and not with the walk.
    EXPECT_TRUE(timeline.Matches(
        limousine,
        {
            {0.0f, EventName::StoryOngoing, Carries(true)},
            {0.0f, EventName::FaceEmoteChange, Carries(game::FaceActivity::HappySoft)},
            {1.0f, EventName::MakeChildAndAlignCharacter},
            {3.0f, EventName::CharacterAnimationStart, Carries(Anim::GetOutLimousine)},
            {7.0f, EventName::CharacterParentSet},
            {7.0f, EventName::SetCardUnlockCamera},
            {7.0f, EventName::CharacterAnimationStart, Carries(Anim::SadWalk)},
            {8.1f, EventName::CharacterMovement, WalksTo(door)},
            {10.6f, EventName::CharacterAnimationStart, Carries(Anim::LookBehind)},
            {12.6f, EventName::BodyGuardAnimTrigger, Carries(BodyGuardAnimations::NoAnim)},
            {14.35f, EventName::CharacterAnimationStart, Carries(Anim::CallFearAndFall)},
            {23.45f, EventName::CharacterMovement, WalksTo(stand)},
            {23.95f, EventName::CharacterAnimationStart, Carries(Anim::LookCamera)},
            {23.95f, EventName::StoryOngoing, Carries(false)},
        }));
    // The limousine stays after its refusal.
    EXPECT_TRUE(Chapter().limousineObject->activeSelf());
    // Three of the four cards are done. The red hair is still open, so the chapter must not count
    // itself complete.
    EXPECT_FALSE(Chapter().isCompleted);

    // Needed for the wait below, which looks at the count of completions, and for reading the last
    // entry after it.
    timeline.Clear();
    ASSERT_TRUE(PayShownCard("Chapter6_RedHair"));
    ASSERT_TRUE(RunUntil([&] { return timeline.Count(EventName::CardTasksCompleted) > 0; }, 5.0f));
    const float completed = When(EventName::CardTasksCompleted);
    // The wait stops at the step that raised the completion, so the last entry is that event and
    // its payload is the delay in seconds. It has to be read before running on, when further
    // entries follow.
    const float delay = timeline.Entries().back().payload.As<float>();
    ASSERT_TRUE(RunUntil([&] { return shell_tests::ActiveScene() == "Level09_Club"; }, 20.0f));
    // The finale hangs on the delay sent with the completion, not on a fixed second. With a delay
    // of 2.0 the story flag would rise at 3.0, the walk start at 4.1 and the door open at 8.7. The
    // scene is already the next one here, so the door's position comes from the copy.
    EXPECT_TRUE(timeline.Matches(
        completed,
        {
            {delay + 1.0f, EventName::StoryOngoing, Carries(true)},
            {delay + 2.1f, EventName::SetCardUnlockCamera},
            {delay + 2.1f, EventName::CharacterMovement, WalksTo(door)},
            {delay + 5.7f, EventName::BodyGuardAnimTrigger,
             Carries(BodyGuardAnimations::LetTrought)},
            {delay + 5.7f, EventName::CharacterAnimationStart, Carries(Anim::SuccesJump)},
            {delay + 6.7f, EventName::OpenClubDoor},
            {delay + 8.7f, EventName::CharacterAnimationStart,
             Carries(Anim::LetsWalkImmadiateHappy)},
            {delay + 9.7f, EventName::UIFade, Carries(3.0f)},
            {delay + 11.2f, EventName::StoryOngoing, Carries(false)},
        }));
}

TEST_F(ClubEntryTest, TheLastClubCardsAttemptTurnsIntoTheFinaleWhichPlaysOnce) {
    Enter(kLevel, {"Chapter6_RedHair", "Chapter6_TipBouncer", "Chapter6_Dance"});
    // A resumed chapter plays no intro, so one second is enough before paying.
    RunFor(1.0f);
    const float limousine =
        PayAndAwait(timeline, "Chapter6_Limousine", EventName::ComeWithLimousine);
    ASSERT_TRUE(RunUntil([&] { return shell_tests::ActiveScene() == "Level09_Club"; }, 20.0f));
    // The ride and the walk take as long as in the refused attempt, where she looks behind at 10.6
    // and is turned away at 12.6. With the other three cards done, the same walk ends in the
    // bouncer letting her through at 11.6.
    EXPECT_TRUE(timeline.Matches(
        limousine,
        {
            {0.0f, EventName::StoryOngoing, Carries(true)},
            {10.6f, EventName::FaceEmoteChange, Carries(game::FaceActivity::SadSoft)},
            {11.6f, EventName::BodyGuardAnimTrigger, Carries(BodyGuardAnimations::LetTrought)},
            {12.6f, EventName::OpenClubDoor},
            {14.6f, EventName::CharacterMovement, WalksTo(inside)},
            {15.6f, EventName::UIFade, Carries(3.0f)},
        }));
    // Nothing clears the recorder in this test, so the counts cover the whole run, and a second
    // finale set off by the completed cards would show up here.
    EXPECT_EQ(timeline.Count(EventName::OpenClubDoor), 1);
    EXPECT_EQ(timeline.Count(EventName::UIFade), 1);
    // The name is tested first because the payload may be read as a bouncer animation for that one
    // event; the other entries carry other types.
    for (const auto& e : timeline.Entries())
        EXPECT_FALSE(e.name == EventName::BodyGuardAnimTrigger &&
                     e.payload.As<BodyGuardAnimations>() == BodyGuardAnimations::NoAnim);
}

TEST_F(ClubEntryTest, AnArrivalWithoutTheEntrancePointTheGirlsAgentOrTheCarsObstacleStillEnds) {
    // Written out instead of calling Enter, since the flag for the arrival has to be set after the
    // start and before the level begins.
    saved.Put(game::SaveKeys::CurrentLevel, kLevel);
    Start();
    game::Story5_FixCar::SetIsStoryCompleted(true);
    ASSERT_TRUE(PlayToLevelBegin(watch));
    // The object stays in the scene, but a search for its old name no longer finds it.
    engine::GameObject::Find("OnClubEntrence")->SetName("Renamed");
    engine::GameObject& girl = *engine::GameObject::Find("ClubGirl");
    // Removed after the level has begun, so the chapter meets the gap in the middle of its scene
    // and not while it is being set up.
    engine::Destroy(*girl.GetComponent<engine::NavMeshAgent>());
    engine::GameObject& car = *engine::GameObject::Find("carDrive");
    engine::Destroy(*car.GetComponent<engine::NavMeshObstacle>());
    // The arrival and the refusal after it.
    RunFor(36.0f);
    for (const char* missing :
         {"'OnClubEntrence'", "no navigation agent", "no navigation obstacle"})
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, missing)) << missing;
    // The girl gets several commands during the arrival, yet her missing agent must be reported
    // once, not again for each of them.
    int agentErrors = 0;
    for (const engine::LogEntry& entry : log.Entries())
        agentErrors += entry.text.find("no navigation agent") != std::string::npos;
    EXPECT_EQ(agentErrors, 1);
    // The arrival takes 18.55 seconds and the refusal 16.8, together 35.35, so within the 36 that
    // were run the intro must be over and the flag released despite the three gaps.
    EXPECT_TRUE(game::StoryBase::IsCinematicEntryPassed());
    EXPECT_FALSE(game::BegController::IsStoryOngoing());
}

// A pop-up that holds the story flag when the last card's finale is due does not take it away.
TEST_F(ClubEntryTest, TheNewLooksFinaleComesThoughSomethingElseHoldsTheStoryFlag) {
    // With the three other cards done, the red hair is the one that completes the chapter.
    Enter(kLevel, {"Chapter6_TipBouncer", "Chapter6_Dance", "Chapter6_Limousine"});
    RunFor(1.5f);
    ASSERT_TRUE(PayShownCard("Chapter6_RedHair"));
    // Set right after the payment and not lowered again by the test, so the flag is already up
    // when the finale is due. A finale that waited for it to drop would miss the 20 seconds below.
    game::StoryFlag::SetIsStoryOngoing(true);
    ASSERT_TRUE(RunUntil([&] { return shell_tests::ActiveScene() == "Level09_Club"; }, 20.0f));
    EXPECT_EQ(timeline.Count(EventName::OpenClubDoor), 1);
}

}  // namespace
