/*
 * Plays the limousine chapter in its real level and checks the intro, the drinks card, a resumed
 * start, the ending and the moving scenery. StartLimo writes the saved state first and then starts
 * the game, so the chapter comes up fresh or resumed. The tests pay a card and run time until an
 * event or the story flag shows how far the scene is, then look at the chapter's objects. One
 * timeline records the events whose order, times and payloads are compared.
 */
#include "content/chapters/limousine/LimousineScene.h"
#include "engine/core/EnumName.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "game/chapters/limousine/Story_Limo.h"
#include "game/economy/BegController.h"
#include "game/framework/SaveKeys.h"
#include "game/shell/GameLoop.h"
#include "game/story/CharacterAnimationSituation.h"
#include "tests/chapters/kit/ChapterFixture.h"

namespace {

using chapter_tests::Says;
using game::EventName;
using game::StoryCard;
using testing_support::Carries;
using testing_support::Timeline;
using enum game::CharacterAnimationSituation;

// Levels count from one, so StartChapter expects the scene at index 10 of the level list.
constexpr int kLevel = 11;

// The bought flag has its own key, apart from the done flag that is saved under the card's plain
// name.
std::string Bought(StoryCard card) {
    return game::SaveKeys::StoryIsBought(engine::EnumToString(card));
}

class LimousineTest : public chapter_tests::ChapterFixture {
protected:
    game::Story_Limo& Chapter() { return TheChapter<game::Story_Limo>(); }
    // Saves each listed card twice, as done and as bought, because a resumed chapter needs both to
    // agree. An empty list gives a fresh start; flags a test saved beforehand are left alone here.
    void StartLimo(const std::vector<StoryCard>& bought = {}) {
        std::vector<std::string> done;
        for (StoryCard card : bought) {
            done.push_back(std::string(engine::EnumToString(card)));
            saved.Put(Bought(card), 1);
        }
        StartChapter(kLevel, done);
    }
    // Each active flag adds 0 or 1, so the sum is the number of objects switched on. The
    // references must be set, as they are followed without a check.
    static int Shown(const std::vector<engine::Ref<engine::GameObject>>& objects) {
        int shown = 0;
        for (const auto& object : objects) shown += object->activeSelf();
        return shown;
    }

    // Built with the fixture, before the game starts, so it also holds what is raised while the
    // level loads. An event that a new check needs has to be added to this list.
    Timeline timeline{{EventName::CharacterAnimationStart, EventName::ShowTalkingBalloon,
                       EventName::SetCardUnlockCamera, EventName::UIFade, EventName::LevelEnd,
                       EventName::DayChanged}};
};

TEST_F(LimousineTest, FreshThePartyIsNotBoughtAndTheIntroHandsOverToBegging) {
    saved.Put(Bought(StoryCard::Limo_BuyDrinks), 1);  // stale from an earlier run
    StartLimo();
    EXPECT_TRUE(game::BegController::IsStoryOngoing());
    // At the level's begin the intro has asked for exactly one pose.
    EXPECT_EQ(
        timeline.Payloads<game::CharacterAnimationSituation>(EventName::CharacterAnimationStart),
        std::vector{Limo_Idle});
    auto& chapter = Chapter();
    EXPECT_EQ(Shown(chapter._cardHelperBuyDrinks._drinkStands), 0);
    EXPECT_EQ(Shown(chapter._cardHelperBuyDrinks._drinks), 0);
    EXPECT_EQ(Shown(chapter._cardHelperInvitePeople._people), 0);
    // The drinks card is not done, so the chapter must erase the leftover bought flag; otherwise
    // the party could show up unpaid.
    EXPECT_EQ(saved.Find(Bought(StoryCard::Limo_BuyDrinks)), nullptr);
    ASSERT_TRUE(RunUntil([] { return game::StoryBase::IsCinematicEntryPassed(); }, 12.0f));
    EXPECT_FALSE(game::BegController::IsStoryOngoing());
    EXPECT_TRUE(chapter._idleCamera->activeSelf());
    EXPECT_EQ(
        timeline.Payloads<game::CharacterAnimationSituation>(EventName::CharacterAnimationStart)
            .back(),
        LookCamera);
}

// The drinks: a close-up, the line, then the stands and the drinks 0.15 s apart with smoke.
TEST_F(LimousineTest, TheDrinksCardTalksThenSetsUpTheBar) {
    // With the people done the chapter resumes without its intro, and the house card is still
    // open, so paying the drinks does not end the level.
    StartLimo({StoryCard::Limo_InvitePeople});
    RunFor(1.0f);
    ASSERT_TRUE(PayShownCard("Limo_BuyDrinks"));
    ASSERT_TRUE(RunUntil([&] { return timeline.Count(EventName::SetCardUnlockCamera) > 0; }, 2.0f));
    // The scene's times are all measured from this camera event.
    const float start = *timeline.At(EventName::SetCardUnlockCamera);
    auto& drinks = Chapter()._cardHelperBuyDrinks;
    RunFor(2.9f);
    EXPECT_EQ(Shown(drinks._drinkStands), 0);
    EXPECT_TRUE(
        timeline.Matches(start, {{1.0f, EventName::ShowTalkingBalloon, Says("DRINKS ON ME!")}}));
    // Now about 3.2 s in: the stands came at 3.0 and 3.15 s, and the first drink is due at 3.3 s.
    RunFor(0.3f);
    EXPECT_EQ(Shown(drinks._drinkStands), 2);
    EXPECT_EQ(Shown(drinks._drinks), 0);
    ASSERT_TRUE(RunUntil([] { return !game::BegController::IsStoryOngoing(); }, 3.0f));
    EXPECT_EQ(Shown(drinks._drinks), 4);
    // One big puff for each stand and one small puff for each drink.
    EXPECT_EQ(drinks._smokeBig->playCount(), 2);
    EXPECT_EQ(drinks._smokeSmall->playCount(), 4);
    // Two stands and four drinks make six steps: 3.0 + 6 * 0.15 = 3.9 s, with 0.2 s allowed either
    // way.
    EXPECT_NEAR(engine::Time::time() - start, 3.0f + 6 * 0.15f, 0.2f);
}

TEST_F(LimousineTest, ResumedTheDrinksShowAtOnceWithoutSmokeOrLine) {
    StartLimo({StoryCard::Limo_BuyDrinks});
    // Half a second is too short for the drinks scene of about 3.9 s, so the chapter must have
    // gone straight to begging.
    ASSERT_TRUE(RunUntil([] { return !game::BegController::IsStoryOngoing(); }, 0.5f));
    auto& chapter = Chapter();
    EXPECT_EQ(Shown(chapter._cardHelperBuyDrinks._drinkStands), 2);
    EXPECT_EQ(Shown(chapter._cardHelperBuyDrinks._drinks), 4);
    EXPECT_EQ(chapter._cardHelperBuyDrinks._smokeBig->playCount(), 0);
    EXPECT_EQ(chapter._cardHelperBuyDrinks._smokeSmall->playCount(), 0);
    EXPECT_EQ(Shown(chapter._cardHelperInvitePeople._people), 0);
    EXPECT_EQ(timeline.Count(EventName::ShowTalkingBalloon), 0);
    EXPECT_LT(glm::distance(chapter._landlady->position(), chapter._pointIdleLandlady->position()),
              0.01f);
}

// The day moves on when the level ends, before the fade; then the meta house or the next level.
TEST_F(LimousineTest, TheLastCardAdvancesTheDayAndTheRideEndsIntoTheMetaHouseOrTheHangover) {
    for (const bool meta : {true, false}) {
        SCOPED_TRACE(meta);
        // Both endings run in one test, so saves and timeline are emptied between them; otherwise
        // the second pass would find the first pass's LevelEnd at once and count its DayChanged
        // too.
        Stop();
        saved.EraseAll();
        timeline.Clear();
        saved.Put(game::SaveKeys::EnableMetaHouse, meta ? 1 : 0);
        StartLimo({StoryCard::Limo_BuyDrinks, StoryCard::Limo_InvitePeople});
        // Read before the payment, because the day has already moved on when LevelEnd is seen.
        const int day = game::GameLoop::Day();
        RunFor(1.0f);
        ASSERT_TRUE(PayShownCard("Limo_RentAHouse"));
        ASSERT_TRUE(RunUntil([&] { return timeline.Count(EventName::LevelEnd) > 0; }, 5.0f));
        EXPECT_EQ(game::GameLoop::Day(), day + 1);
        EXPECT_EQ(timeline.Count(EventName::UIFade), 0);
        ASSERT_TRUE(RunUntil([&] { return timeline.Count(EventName::UIFade) > 0; }, 10.0f));
        const float house = *timeline.AtFirst(
            EventName::ShowTalkingBalloon, Says("I'VE ARRANGED THE HOUSE, WE CAN THROW A PARTY."));
        // The line about the house stays up for at least two seconds before the fade begins.
        EXPECT_GE(*timeline.At(EventName::UIFade) - house, 2.0f);
        const std::string next = meta ? "MetaHouse" : "Level12_Hangover";
        ASSERT_TRUE(RunUntil([&] { return shell_tests::ActiveScene() == next; }, 30.0f));
        // Counted after the next scene is active, so a second day change on the way there would
        // show.
        EXPECT_EQ(timeline.Count(EventName::DayChanged), 1);
    }
}

// The scenery moves only on the keyboard's N and M.
TEST_F(LimousineTest, TheSceneryWrapsByOneLoopAndChangesSpeedOnlyOnTheKeys) {
    StartLimo({StoryCard::Limo_BuyDrinks});
    auto& background = Chapter()._backgroundHandler;
    EXPECT_FLOAT_EQ(background._bound, content::kLimousineSceneryDepth);
    const float z0 = background._parent->position().z;
    RunFor(1.0f);
    EXPECT_FLOAT_EQ(background._parent->position().z, z0);

    // A loop of 10 is short enough to wrap within the test, and a ramp of zero seconds gives the
    // full speed of 5 at once.
    background._bound = 10.0f;
    background.StartMovement(0.0f);
    EXPECT_FLOAT_EQ(background._currentSpeed, 5.0f);
    RunFor(2.1f);
    // 2.1 s at speed 5 is a travel of 10.5; one wrap takes off 10 and leaves 0.5 towards negative
    // z. Without the wrap the scenery would be at z0 - 10.5.
    EXPECT_NEAR(background._parent->position().z, z0 - 0.5f, 0.1f);

    engine::Input::PressKey(engine::KeyCode::M);
    // One frame has to run while the key is down for the press to be seen.
    Step();
    engine::Input::ReleaseKey(engine::KeyCode::M);
    RunFor(1.0f);
    // M brakes over about two seconds: after one second the speed is between the two ends, and
    // after 2.1 s it is exactly zero.
    EXPECT_GT(background._currentSpeed, 0.5f);
    EXPECT_LT(background._currentSpeed, 4.5f);
    RunFor(1.1f);
    EXPECT_FLOAT_EQ(background._currentSpeed, 0.0f);

    engine::Input::PressKey(engine::KeyCode::N);
    Step();
    engine::Input::ReleaseKey(engine::KeyCode::N);
    RunFor(0.5f);
    background.StopMovement(2.0f);  // brakes from the speed reached
    // Read before another frame runs, so it is the speed the brake starts from.
    const float reached = background._currentSpeed;
    EXPECT_GT(reached, 0.0f);
    RunFor(0.5f);
    EXPECT_LT(background._currentSpeed, reached);
}

}  // namespace
