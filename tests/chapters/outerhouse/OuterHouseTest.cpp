/*
 * Plays the outer house chapter from its intro to its outro and checks who stands where, which
 * camera is on and when each line is spoken. Dialogue is measured from one known line, so the
 * length of the walks before it doesn't matter. A second, smaller fixture builds just the landlady
 * and the chapter component, raises a repair event and watches whether she reacts. Both depend on
 * the story's shared flag for a finished intro: the first waits for it and the second sets it.
 */
#include "content/chapters/outerhouse/OuterHouseScene.h"
#include "content/story/MainCharacter.h"
#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "game/chapters/outerhouse/Story3_FixOuterHouse.h"
#include "game/economy/BegController.h"
#include "game/story/CharacterAnimationSituation.h"
#include "game/story/HouseIndoorProgressMechanic.h"
#include "game/story/HouseProgress.h"
#include "game/story/LandladyHelper.h"
#include "tests/chapters/kit/ChapterFixture.h"
#include "tests/support/EngineFixture.h"

namespace {

using chapter_tests::Says;
using game::EventName;
using testing_support::Carries;
using testing_support::Timeline;
using enum game::CharacterAnimationSituation;

constexpr int kLevel = 4;

class OuterHouseTest : public chapter_tests::ChapterFixture {
protected:
    game::Story3_FixOuterHouse& Chapter() { return TheChapter<game::Story3_FixOuterHouse>(); }
    float Distance(const engine::Transform& a, const engine::Transform& b) {
        return glm::distance(a.position(), b.position());
    }
    engine::Transform& Player() { return engine::FindWithTag("Player")->transform(); }

    Timeline timeline{{EventName::CharacterAnimationStart, EventName::FaceEmoteChange,
                       EventName::ShowTalkingBalloon, EventName::UIFade, EventName::LevelEnd}};
};

TEST_F(OuterHouseTest, TheIntroMeetsTheLandladyAtHerDoorAndPromisesTheRepair) {
    StartChapter(kLevel);
    EXPECT_TRUE(Chapter()._cameraIdle->activeSelf());
    // Forty seconds is a ceiling, not the intro's length; the wait ends on the frame the flag goes
    // up.
    ASSERT_TRUE(RunUntil([] { return game::StoryBase::IsCinematicEntryPassed(); }, 40.0f));
    // At the door: a sad face, a second later the player's line.
    const float line =
        *timeline.AtFirst(EventName::ShowTalkingBalloon, Says("YOUR HOUSE IS IN POOR SHAPE!"));
    // Offsets count from one second before the player's line. If that line came at 12 seconds, the
    // sad face would be due at 11 and the request for help at 14.5.
    EXPECT_TRUE(timeline.Matches(
        line - 1.0f, {{0.0f, EventName::FaceEmoteChange, Carries(game::FaceActivity::SadSoft)},
                      {1.0f, EventName::ShowTalkingBalloon, Says("YOUR HOUSE IS IN POOR SHAPE!")},
                      {3.5f, EventName::ShowTalkingBalloon, Says("CAN YOU HELP ME FIX MY HOUSE?")},
                      {5.5f, EventName::FaceEmoteChange, Carries(game::FaceActivity::SadHard)},
                      {5.5f, EventName::ShowTalkingBalloon, Says("OF COURSE I WILL!")},
                      {6.5f, EventName::ShowTalkingBalloon, Says("YESS!")}}));
    // Looking at the camera must be the last animation asked for, so nothing from the walk or the
    // talk may follow it.
    EXPECT_EQ(
        timeline.Payloads<game::CharacterAnimationSituation>(EventName::CharacterAnimationStart)
            .back(),
        LookCamera);
    EXPECT_FALSE(game::BegController::IsStoryOngoing());
    EXPECT_TRUE(Chapter()._cameraIdle->activeSelf());
    EXPECT_FALSE(Chapter()._cameraDoor->activeSelf());
    // The allowance is wider than in the resumed test because both characters arrive here at the
    // end of the intro.
    EXPECT_LT(Distance(Player(), *Chapter()._begPoint), 0.3f);
    EXPECT_LT(Distance(*Chapter()._landlady, *Chapter()._pointLandladyIdle), 0.3f);
}

TEST_F(OuterHouseTest, ResumedThePlayerBegsAtOnceWithTheLandladyStandingBy) {
    StartChapter(kLevel, {"Chapter3_ClearWood"});
    // A single frame is enough here: with a card done there is no intro to wait for.
    Step();
    EXPECT_FALSE(game::BegController::IsStoryOngoing());
    // The tolerance is tight because the player has to be at the spot from the start, with no time
    // to walk there.
    EXPECT_LT(Distance(Player(), *Chapter()._begPoint), 0.05f);
    EXPECT_LT(Distance(*Chapter()._landlady, *Chapter()._pointLandladyIdle), 0.05f);
    EXPECT_EQ(timeline.AtFirst(EventName::CharacterAnimationStart, Carries(LookCamera)).has_value(),
              true);
    EXPECT_FALSE(Chapter().IsCardsCompleted());
}

TEST_F(OuterHouseTest, TheLastRepairThanksThePlayerAndAsksThemIn) {
    // Three of the four repairs are done, so paying for the windows completes the chapter and
    // leads into the outro.
    StartChapter(kLevel, {"Chapter3_ClearWood", "Chapter3_PaintRoof", "Chapter3_PaintWall"});
    RunFor(1.0f);
    ASSERT_TRUE(PayShownCard("Chapter3_FixWindows"));
    ASSERT_TRUE(RunUntil([&] { return timeline.Count(EventName::UIFade) > 0; }, 40.0f));
    EXPECT_TRUE(Chapter().IsCardsCompleted());
    EXPECT_EQ(timeline.Count(EventName::LevelEnd), 1);
    EXPECT_TRUE(Chapter()._cameraDoor->activeSelf());  // the outro leaves the door shot on
    const float welcome =
        *timeline.AtFirst(EventName::ShowTalkingBalloon, Says("YOU ARE WELCOME!"));
    // The jump and the fade share one moment, four seconds after the welcome. The fade carries 3
    // as its value, and the next scene has to be active within the five seconds waited below.
    EXPECT_TRUE(timeline.Matches(
        welcome, {{1.5f, EventName::ShowTalkingBalloon, Says("WOULD YOU LIKE TO COME INSIDE?")},
                  {3.0f, EventName::FaceEmoteChange, Carries(game::FaceActivity::HappyHard)},
                  {3.0f, EventName::ShowTalkingBalloon, Says("I WOULD LOVE TO!")},
                  {4.0f, EventName::CharacterAnimationStart, Carries(SuccesJump)},
                  {4.0f, EventName::UIFade, Carries(3.0f)}}));
    ASSERT_TRUE(RunUntil([] { return shell_tests::ActiveScene() == "Level05_InnerHouse"; }, 5.0f));
}

// The landlady on her own with a chapter whose cards are done or not.
class LandladyCheersTest : public testing_support::EngineFixture {
protected:
    // Whether she cheers within the cheer's delay after the repair event.
    bool Cheers(int requiredCards, EventName repair, game::Payload payload) {
        // Filled inside the build step below and used after it, once the landlady exists.
        engine::Animator* animator = nullptr;
        Build([&] {
            content::RegisterCharacterResources();
            engine::GameObject& landlady = engine::Instantiate(content::LandladyPrefab());
            animator = landlady.GetComponentInChildren<engine::Animator>();
            auto& chapter = CreateObject("Chapter3").AddComponent<game::Story3_FixOuterHouse>();
            // Decides whether the cards count as done without touching the save: with none
            // completed, a requirement of 0 is already met while 4 is not.
            chapter.requiredCardToEnd = requiredCards;
            game::StoryBase::SetIsCinematicEntryPassed(true);  // no intro
        });
        Step(2);
        // Two frames let her settle, and the state she is in then is the baseline that a cheer has
        // to change.
        const std::string before = animator->GetCurrentStateName();
        // Recording begins after the settling frames, so a balloon from the start isn't taken for
        // a cheer.
        Timeline balloons{{EventName::ShowTalkingBalloon}};
        game::Events::InvokeEvent(repair, payload);
        // Runs half a second past the cheer's own delay, which leaves time for it to become
        // visible.
        RunFor(game::LandladyHelper::kCheerDelay + 0.5f);
        // A cheer may be a balloon or an animation, so either one counts. A blend under way counts
        // too, because the current state can still carry the old name while the next one fades in.
        return balloons.Count(EventName::ShowTalkingBalloon) > 0 ||
               animator->GetCurrentStateName() != before || animator->IsInTransition(0);
    }
};

TEST_F(LandladyCheersTest, SheCheersOnExteriorRepairsOnlyUntilTheOuterHousesCardsAreDone) {
    for (int tries = 0; tries < 4; ++tries)  // every one of her four cheers shows
        EXPECT_TRUE(Cheers(4, EventName::HouseProgressUpdate, game::HouseProgress::PaintRoof));
}

TEST_F(LandladyCheersTest, WithTheCardsDoneAnExteriorRepairGetsNoCheerButAnIndoorOneDoes) {
    // Nothing but the event and its payload differs between these two calls, so the indoor repair
    // must get its cheer in spite of the finished cards.
    EXPECT_FALSE(Cheers(0, EventName::HouseProgressUpdate, game::HouseProgress::PaintRoof));
    EXPECT_TRUE(Cheers(0, EventName::HouseIndoorProgressMechanicEvent,
                       game::HouseIndoorProgressMechanic::FixChair));
}

}  // namespace
