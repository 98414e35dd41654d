/*
 * Plays the club chapter and checks the girl's answers to the seduce cards, the finale and the
 * marks saved for it. Before the chapter is complete an attempt ends in a refusal and a walk back
 * to begging, while the last card's attempt turns into the finale and the next level. The expected
 * events are built as tables of offsets from a starting event, with the finale's table shared by
 * the tests that reach it. Enter must run first, because it also notes the positions those tables
 * compare with.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/chapters/club/Story7_InTheClub.h"
#include "game/chapters/clubgirl/GirlCommands.h"
#include "game/economy/BegController.h"
#include "game/story/CardObject.h"
#include "game/story/CharacterMovementParameters.h"
#include "tests/chapters/kit/ChapterFixture.h"
#include "tests/support/Timeline.h"

#include <string>
#include <vector>

namespace {

using game::EventName;
using game::GirlAnimations;
using game::GirlMovementSituations;
using game::Story7_InTheClub;
using testing_support::Carries;
using Anim = game::CharacterAnimationSituation;
using Row = testing_support::Timeline::Row;

constexpr int kLevel = 9;
const char* const kAccessory = "Chapter7_PartyShirt";

class ClubTest : public chapter_tests::ChapterFixture {
protected:
    static Story7_InTheClub& Chapter() { return TheChapter<Story7_InTheClub>(); }
    // The two positions are copied while the club is loaded. The finale is matched after the next
    // level has replaced the scene, when the chapter can no longer be asked for them.
    void Enter(const std::vector<std::string>& doneCards = {}) {
        StartChapter(kLevel, doneCards);
        dance = Chapter().dancePosition->position();
        stand = Chapter().characterStandPosChapter6->position();
    }
    // From the attempt's check on: the girl likes the player and both go to the dance floor.
    std::vector<Row> Finale(float check) const {
        // The offsets hang on the check time, which depends on the event the caller measures from.
        // With the ring's 3.6 the fade comes at 8.1 and the next level begins at 9.6; with 1.0
        // after the cards complete they come at 5.5 and 7.0.
        return {
            {check, EventName::GirlAnimationMechanic, Carries(GirlAnimations::Happy)},
            {check + 1.0f, EventName::SetCardUnlockCamera},
            {check + 2.0f, EventName::FlowersSetActive, Carries(false)},
            {check + 2.0f, EventName::RingSetActive, Carries(false)},
            {check + 2.0f, EventName::CharacterAnimationStart, Carries(Anim::SuccesJump)},
            {check + 2.0f, EventName::SetCardUnlockCamera},
            {check + 3.0f, EventName::GirlMovementMechanic,
             Carries(GirlMovementSituations::OnClubEntrence)},
            {check + 3.0f, EventName::GirlAnimationMechanic, Carries(GirlAnimations::Walk)},
            {check + 3.0f, EventName::CharacterMovement,
             [d = dance](const game::Payload& p) {
                 return p.As<game::CharacterMovementParameters>().target == d;
             }},
            {check + 4.5f, EventName::UIFade, Carries(3.0f)},
            {check + 6.0f, EventName::LevelBegin},
        };
    }

    glm::vec3 dance{0.0f};
    glm::vec3 stand{0.0f};
    testing_support::Timeline timeline{{
        EventName::StoryOngoing,
        EventName::CharacterMovement,
        EventName::CharacterAnimationStart,
        EventName::FaceEmoteChange,
        EventName::SetCardUnlockCamera,
        EventName::GirlAnimationMechanic,
        EventName::GirlMovementMechanic,
        EventName::FlowersSetActive,
        EventName::RingSetActive,
        EventName::UIFade,
        EventName::SeduceDanceMechanic,
        EventName::SeduceFlowersMechanic,
        EventName::SeduceRingMechanic,
        EventName::CardTasksCompleted,
        EventName::LevelBegin,
    }};
};

TEST_F(ClubTest, TheCameraComesDownIntoPlaceAndBeggingStartsASecondLater) {
    Enter();
    const float placed = 6.0f;  // the begging shot's height
    EXPECT_TRUE(engine::GameObject::Find("ClubGirl")->activeInHierarchy());
    // Begging has to start between 0.9 and 1.1 seconds. The camera is still short of its height at
    // the first look and stands exactly on it by 1.7, so begging does not wait for the camera.
    RunFor(0.9f);
    EXPECT_TRUE(game::BegController::IsStoryOngoing());
    EXPECT_LT(Chapter().beginCamera->transform().position().y, placed);
    RunFor(0.2f);
    EXPECT_FALSE(game::BegController::IsStoryOngoing());
    RunFor(0.6f);
    EXPECT_FLOAT_EQ(Chapter().beginCamera->transform().position().y, placed);
    EXPECT_FALSE(game::StoryBase::IsCinematicEntryPassed());
}

// One row of the attempt table: the card to pay for, the event that sets time zero, the prop held
// during the attempt, the player's move and the moment the girl answers.
struct Attempt {
    const char* card;
    EventName event;
    // Empty for the dance, which uses no prop. The flowers and the ring name the event that shows
    // the prop at the start and hides it before the walk back.
    std::optional<EventName> prop;
    Anim move;
    // Seconds from the attempt's event to the girl's reaction. It equals the start of the move,
    // 2.6, for the dance and the flowers, and comes a second later for the ring.
    float check;
};

class ClubAttemptTest : public ClubTest, public testing::WithParamInterface<Attempt> {};

TEST_P(ClubAttemptTest, UntilTheChapterIsCompleteTheGirlSendsThePlayerAway) {
    const Attempt& attempt = GetParam();
    // The flowers and the ring come with the second tier, once the first is done.
    if (attempt.event == EventName::SeduceDanceMechanic)
        Enter();
    else
        Enter({"Chapter7_SeduceDance", kAccessory});
    RunFor(1.5f);
    const float at = PayAndAwait(timeline, attempt.card, attempt.event);
    // Nine seconds cover the longest attempt: the ring's check at 3.6 plus 4.6 puts the return to
    // begging at 8.2.
    RunFor(9.0f);
    const float c = attempt.check;
    std::vector<Row> rows{{0.0f, EventName::StoryOngoing, Carries(true)}};
    if (attempt.prop) rows.push_back({0.0f, *attempt.prop, Carries(true)});
    rows.insert(rows.end(),
                {
                    {1.0f, EventName::SetCardUnlockCamera},
                    {1.1f, EventName::CharacterMovement},
                    {2.6f, EventName::CharacterAnimationStart, Carries(Anim::LookLeft)},
                    {2.6f, EventName::CharacterAnimationStart, Carries(attempt.move)},
                    {c, EventName::GirlAnimationMechanic, Carries(GirlAnimations::No)},
                    {c + 3.0f, EventName::CharacterAnimationStart, Carries(Anim::SadIdle)},
                });
    // The prop goes at the same offset at which the player sets off for the standing spot, 7.7 for
    // the ring and 6.7 for the flowers.
    if (attempt.prop) rows.push_back({c + 4.1f, *attempt.prop, Carries(false)});
    rows.insert(rows.end(),
                {
                    {c + 4.1f, EventName::CharacterMovement,
                     [s = stand](const game::Payload& p) {
                         return p.As<game::CharacterMovementParameters>().target == s;
                     }},
                    {c + 4.6f, EventName::CharacterAnimationStart, Carries(Anim::LookCamera)},
                    {c + 4.6f, EventName::StoryOngoing, Carries(false)},
                });
    EXPECT_TRUE(timeline.Matches(at, rows));
    EXPECT_FALSE(Story7_InTheClub::IsStoryComplete());
}

// The cases are named after their seduce events, which differ from row to row, so a failure shows
// which attempt it was.
INSTANTIATE_TEST_SUITE_P(
    EachSeduceCard, ClubAttemptTest,
    testing::Values(Attempt{"Chapter7_SeduceDance", EventName::SeduceDanceMechanic, std::nullopt,
                            Anim::Dance, 2.6f},
                    Attempt{"Chapter7_Flowers", EventName::SeduceFlowersMechanic,
                            EventName::FlowersSetActive, Anim::GiveFlowers, 2.6f},
                    Attempt{"Chapter7_Ring", EventName::SeduceRingMechanic,
                            EventName::RingSetActive, Anim::Propose, 3.6f}),
    [](const auto& param) { return std::string(engine::EnumName(param.param.event)); });

TEST_F(ClubTest, TheLastSeduceCardsAttemptTurnsIntoTheFinaleAndTheMarkIsSavedFirst) {
    Enter({"Chapter7_SeduceDance", "Chapter7_Flowers", kAccessory});
    RunFor(1.5f);
    // The accessory counts as taken before the last payment, and its value must drop to 0
    // afterwards, which gives the later check something to differ from.
    EXPECT_EQ(Saved(kAccessory), 1);
    const float ring = PayAndAwait(timeline, "Chapter7_Ring", EventName::SeduceRingMechanic);
    // Saved with the level end, before the finale plays.
    EXPECT_TRUE(Story7_InTheClub::IsStoryComplete());
    EXPECT_EQ(Saved(game::SaveKeys::IsStoryCompletedInTheClub), 1);
    EXPECT_EQ(Saved(kAccessory), 0);
    ASSERT_TRUE(
        RunUntil([&] { return shell_tests::ActiveScene() == "Level10_StreetFight"; }, 15.0f));
    std::vector<Row> rows{{0.0f, EventName::RingSetActive, Carries(true)}};
    // The same 3.6 as in the ring's row of the attempt table. The girl's answer falls at that
    // moment in both cases, and here it is the happy one, so the two numbers belong together.
    const auto finale = Finale(3.6f);
    rows.insert(rows.end(), finale.begin(), finale.end());
    EXPECT_TRUE(timeline.Matches(ring, rows));
    EXPECT_EQ(timeline.Count(EventName::UIFade), 1);
    // Goes through all that was recorded to show that no refusal slipped in. The name is compared
    // first, so the payload is read as a girl animation only where it is one.
    for (const auto& e : timeline.Entries())
        EXPECT_FALSE(e.name == EventName::GirlAnimationMechanic &&
                     e.payload.As<GirlAnimations>() == GirlAnimations::No);
}

// The game stopped between the last seduce card's payment and its attempt: no attempt plays, and
// the finale comes a second after the chapter completes itself.
TEST_F(ClubTest, ResumedWithItsCardsPaidTheChapterStillGetsItsFinale) {
    Enter({"Chapter7_SeduceDance", "Chapter7_Flowers", "Chapter7_Ring"});
    // No card is paid here and no attempt event fires, so the completion of the cards is awaited
    // and becomes the zero point for the finale.
    ASSERT_TRUE(RunUntil([&] { return timeline.Count(EventName::CardTasksCompleted) > 0; }, 1.0f));
    const float completed = *timeline.At(EventName::CardTasksCompleted);
    ASSERT_TRUE(
        RunUntil([&] { return shell_tests::ActiveScene() == "Level10_StreetFight"; }, 15.0f));
    EXPECT_TRUE(timeline.Matches(completed, Finale(1.0f)));
    EXPECT_TRUE(Story7_InTheClub::IsStoryComplete());
}

TEST_F(ClubTest, KilledDuringTheFinaleTheMarkAndTheFreedAccessoryStay) {
    Enter({"Chapter7_SeduceDance", "Chapter7_Flowers", kAccessory});
    RunFor(1.5f);
    PayAndAwait(timeline, "Chapter7_Ring", EventName::SeduceRingMechanic);
    // Five seconds after the ring's event the finale has begun, since the girl reacts at 3.6, but
    // its fade at 8.1 is still to come. The restart therefore falls in the middle of it.
    RunFor(5.0f);
    ASSERT_EQ(shell_tests::ActiveScene(), "Level09_Club");
    Restart();
    ASSERT_TRUE(PlayToLevelBegin(watch));
    EXPECT_EQ(shell_tests::ActiveScene(), "Level10_StreetFight");
    EXPECT_TRUE(Story7_InTheClub::IsStoryComplete());
    EXPECT_EQ(Saved(kAccessory), 0);
}

}  // namespace
