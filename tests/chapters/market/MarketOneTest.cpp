/*
 * Plays the first market chapter in its real level: the intro, a resumed start, each of its three
 * cards, the outro and a card that belongs elsewhere. StartMarket saves the wanted state, starts
 * the game and lets one more second pass; a test then pays a card and follows its scene by waiting
 * on agents, props, cameras or the story flag. Each wait goes on from where the last one ended, so
 * the waits also fix the order of the steps. The timeline records poses, fades and level events,
 * and is cleared before a payment when a test wants that scene alone.
 */
#include "content/chapters/market/MarketOneScene.h"
#include "engine/animation/Animator.h"
#include "engine/core/EnumName.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "game/chapters/market/Story_Market_Ep1.h"
#include "game/economy/BegController.h"
#include "game/framework/Events.h"
#include "game/framework/SaveKeys.h"
#include "game/shell/GameLoop.h"
#include "game/story/CharacterAnimationSituation.h"
#include "tests/chapters/kit/ChapterFixture.h"

#include <gmock/gmock.h>

namespace {

using game::EventName;
using game::StoryCard;
using testing::ElementsAre;
using testing_support::Timeline;
using Agent = game::StoryMarketBase::SpecialAgent;
using enum game::CharacterAnimationSituation;

// Counted from one, so the level's scene is at index 17 of the level list.
constexpr int kLevel = 18;

std::string Bought(StoryCard card) {
    return game::SaveKeys::StoryIsBought(engine::EnumToString(card));
}

// An agent is shown and hidden through the object that carries its animator.
bool Visible(const Agent& agent) {
    return agent._anim->gameObject().activeSelf();
}

float Distance(const engine::Ref<engine::Transform>& a, const engine::Ref<engine::Transform>& b) {
    return glm::distance(a->position(), b->position());
}

class MarketOneTest : public chapter_tests::ChapterFixture {
protected:
    static game::Story_Market_Ep1& Chapter() { return TheChapter<game::Story_Market_Ep1>(); }
    // A done card and a bought disguise are saved separately, so a test that wants the disguise
    // worn must ask for both. The time limits in the tests count from one second after the level's
    // begin, because of the wait at the end.
    void StartMarket(const std::vector<StoryCard>& done = {}, bool disguiseBought = false) {
        std::vector<std::string> names;
        for (StoryCard card : done) names.push_back(std::string(engine::EnumToString(card)));
        if (disguiseBought) saved.Put(Bought(StoryCard::MarketPart1_WearGlasses), 1);
        StartChapter(kLevel, names);
        RunFor(1.0f);  // the cards come in
    }
    // The poses asked for since the timeline was last cleared, oldest first.
    std::vector<game::CharacterAnimationSituation> Situations() const {
        return timeline.Payloads<game::CharacterAnimationSituation>(
            EventName::CharacterAnimationStart);
    }
    // Pays the card and runs until its scene has handed the story flag back.
    void PlayCard(const std::string& task, float timeout = 25.0f) {
        timeline.Clear();
        // A failed ASSERT leaves only this helper, and the calling test goes on with its own
        // checks.
        ASSERT_TRUE(PayShownCard(task)) << task;
        // The flag has to be seen going up first. It is down while the player begs, so waiting
        // only for it to be down would succeed before the scene had begun.
        ASSERT_TRUE(RunUntil([] { return game::BegController::IsStoryOngoing(); }, 3.0f));
        ASSERT_TRUE(RunUntil([] { return !game::BegController::IsStoryOngoing(); }, timeout))
            << task;
    }

    Timeline timeline{{EventName::CharacterAnimationStart, EventName::UIFade, EventName::LevelEnd,
                       EventName::DayChanged, EventName::SetCardUnlockCamera}};
};

// Woods, wreck, garbage, the climb out and the walk in; then only the patrolling agent is left.
TEST_F(MarketOneTest, FreshTheIntroClimbsOutOfTheGarbageAndHandsOverToBegging) {
    saved.Put(Bought(StoryCard::MarketPart1_WearGlasses), 1);  // stale from an earlier run
    StartMarket();
    auto& chapter = Chapter();
    // On a fresh start the chapter erases the leftover flag, so the disguise is not worn before it
    // is paid for.
    EXPECT_EQ(saved.Find(Bought(StoryCard::MarketPart1_WearGlasses)), nullptr);
    EXPECT_FALSE(chapter._disguise._clothPiece->activeSelf());
    EXPECT_TRUE(game::BegController::IsStoryOngoing());
    for (const auto& prop :
         {chapter._skate, chapter._noodle, chapter._noodleStick, chapter._noodleSplash})
        EXPECT_FALSE(prop->activeSelf()) << prop->name();

    // The woods' look around the agents is over within half a second; the wreck shows 3 s.
    EXPECT_TRUE(chapter._introCameraUfoWreck->activeSelf());
    // One second had passed already, so this is about 4 s in: under 0.5 s of woods and 3 s of
    // wreck are over, and the garbage shot is live.
    RunFor(3.0f);
    EXPECT_TRUE(chapter._introCameraGarbage->activeSelf());
    RunFor(1.2f);
    // The first pose of the whole intro, as nothing has cleared the timeline since the start.
    EXPECT_EQ(Situations().front(), MarketPart1_WakeUpInGarbage);
    EXPECT_EQ(chapter._animGarbage->GetCurrentStateName(), "GarbageSplash");
    EXPECT_LT(Distance(chapter._player, chapter._pointInGarbage), 0.01f);
    RunFor(5.5f);
    EXPECT_TRUE(chapter._introMarket->activeSelf());
    ASSERT_TRUE(RunUntil([] { return game::StoryBase::IsCinematicEntryPassed(); }, 12.0f));

    EXPECT_FALSE(game::BegController::IsStoryOngoing());
    EXPECT_TRUE(chapter._idleCamera->activeSelf());
    EXPECT_FALSE(chapter._introScene->activeSelf());
    // The player walks here in the intro, so 0.1 is allowed; a resumed start is held to 0.01.
    EXPECT_LT(Distance(chapter._player, chapter._pointBeg), 0.1f);
    // Compared exactly: the doors must end on these mirrored values, not just near them.
    EXPECT_EQ(chapter._marketLeftDoor->localPosition().x, 0.012f);
    EXPECT_EQ(chapter._marketRightDoor->localPosition().x, -0.012f);
    // ElementsAre wants the full list in order, so an extra or repeated pose fails as well.
    EXPECT_THAT(Situations(),
                ElementsAre(MarketPart1_WakeUpInGarbage, SneakWalk, SadWalk, LookCamera));
    EXPECT_EQ(timeline.Count(EventName::UIFade), 1);
    EXPECT_FALSE(Visible(chapter.AgentLeft()));
    EXPECT_FALSE(Visible(chapter.AgentRight()));
    EXPECT_FALSE(Visible(chapter.AgentRightSection()));
    EXPECT_TRUE(Visible(chapter.AgentLeftSection()));
    EXPECT_TRUE(chapter.AgentLeftSection()._isPatrolling);
}

TEST_F(MarketOneTest, ResumedTheBegStartsAtOnceAndABoughtDisguiseIsWorn) {
    StartMarket({StoryCard::MarketPart1_WearGlasses}, true);
    auto& chapter = Chapter();
    // StartMarket has run only one second past the level's begin, so there was no time for the
    // intro.
    EXPECT_FALSE(game::BegController::IsStoryOngoing());
    EXPECT_TRUE(chapter._idleCamera->activeSelf());
    EXPECT_FALSE(chapter._introScene->activeSelf());
    EXPECT_LT(Distance(chapter._player, chapter._pointBeg), 0.01f);
    EXPECT_TRUE(chapter._disguise._clothPiece->activeSelf());
    // The disguise card is done, so its bought flag is kept, unlike on a fresh start.
    EXPECT_EQ(Saved(Bought(StoryCard::MarketPart1_WearGlasses)), 1);
    EXPECT_TRUE(chapter.AgentLeftSection()._isPatrolling);
    EXPECT_FALSE(Visible(chapter.AgentLeft()));
    // Empty since before the level loaded: a resumed chapter raises no pose event at all.
    EXPECT_TRUE(Situations().empty());
}

// The agent walks up while the player eats, leaves, and the noodles splash in the face.
TEST_F(MarketOneTest, TheNoodlesSplashWhileTheAgentComesAndGoes) {
    // One card done skips the intro, and the disguise card stays open, so the noodles do not
    // complete the chapter.
    StartMarket({StoryCard::MarketPart1_Skate});
    auto& chapter = Chapter();
    auto* splash = chapter._noodleSplash->GetComponent<engine::SkinnedMeshRenderer>();
    timeline.Clear();
    ASSERT_TRUE(PayShownCard("MarketPart1_EatingNoodle"));
    ASSERT_TRUE(RunUntil([&] { return Visible(chapter.AgentLeft()); }, 3.0f));
    EXPECT_TRUE(chapter._noodleCamera->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return chapter._noodle->activeSelf(); }, 11.0f));
    EXPECT_TRUE(chapter._noodleStick->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return chapter._noodleSplash->activeSelf(); }, 20.0f));
    // The agent must be gone by the time the noodles splash.
    EXPECT_FALSE(Visible(chapter.AgentLeft()));
    EXPECT_EQ(chapter._noodleParticles->playCount(), 1);
    RunFor(1.0f);
    // The splash grows through its first blend shape, which has left zero after a second.
    EXPECT_GT(splash->GetBlendShapeWeight(0), 0.0f);
    ASSERT_TRUE(RunUntil([] { return !game::BegController::IsStoryOngoing(); }, 12.0f));
    EXPECT_FALSE(chapter._noodle->activeSelf());
    EXPECT_TRUE(chapter._idleCamera->activeSelf());
    EXPECT_THAT(Situations(), ElementsAre(MarketPart1_EatingNoodle, LookCamera, LookWearing,
                                          SneakWalk, LookCamera, SadWalk));
    // The splash may still be shrinking when begging is back, so its scale is read 2.1 s later,
    // when it must be exactly zero.
    RunFor(2.1f);
    EXPECT_EQ(chapter._noodleSplash->transform().localScale(), glm::vec3(0.0f));
}

// The ride leaves the board where it slid to and gives the begging camera its angles back.
TEST_F(MarketOneTest, AfterTheSkateRideTheBoardStaysWhereItSlidAndTheCameraTurnsBack) {
    StartMarket({StoryCard::MarketPart1_EatingNoodle});
    auto& chapter = Chapter();
    // Kept from before the ride, to compare with the camera once the scene is over.
    const glm::vec3 angles = chapter._idleCamera->transform().eulerAngles();
    PlayCard("MarketPart1_Skate");
    const glm::vec3 ride =
        chapter._pointSkateFall->position() - chapter._pointSkateStart->position();
    // The board slides on for twice the length of the ride. With the start at x = 0 and the fall
    // at x = 4, the ride is 4 and the board ends at 4 + 2 * 4 = 12.
    const glm::vec3 slid = chapter._pointSkateFall->position() + 2.0f * ride;
    EXPECT_TRUE(chapter._skate->activeSelf());
    // With no parent, the board cannot be carried along by a character that walks away.
    EXPECT_EQ(chapter._skate->transform().parent(), nullptr);
    EXPECT_LT(glm::distance(chapter._skate->transform().position(), slid), 0.01f);
    EXPECT_FALSE(chapter._fakeSkate->gameObject().activeSelf());
    EXPECT_LT(glm::distance(chapter._idleCamera->transform().eulerAngles(), angles), 0.01f);
    EXPECT_FALSE(Visible(chapter.AgentRight()));
    EXPECT_EQ(timeline.Count(EventName::UIFade), 1);
    EXPECT_THAT(Situations(),
                ElementsAre(MarketPart1_Skate, RunWhileLookBehind, SadWalk, LookCamera));
    // Begging has been back for three seconds, and nothing may have moved the board since.
    RunFor(3.0f);
    EXPECT_LT(glm::distance(chapter._skate->transform().position(), slid), 0.01f);
}

// Two agents search while the player puts the disguise on; they leave once it is worn.
TEST_F(MarketOneTest, TheDisguiseIsBoughtAndWornWhileTwoAgentsSearch) {
    // The skate card stays open, so this scene ends in begging and not in the outro.
    StartMarket({StoryCard::MarketPart1_EatingNoodle});
    auto& chapter = Chapter();
    timeline.Clear();
    ASSERT_TRUE(PayShownCard("MarketPart1_WearGlasses"));
    ASSERT_TRUE(RunUntil([&] { return Visible(chapter.AgentRight()); }, 3.0f));
    // Checked without another wait: the left agent is out by the time the right one is seen.
    EXPECT_TRUE(Visible(chapter.AgentLeft()));
    ASSERT_TRUE(RunUntil([&] { return chapter._disguiseCamera->activeSelf(); }, 15.0f));
    ASSERT_TRUE(RunUntil([&] { return chapter._disguise._clothPiece->activeSelf(); }, 15.0f));
    // The purchase is already saved when the disguise appears, not only at the end of the scene.
    EXPECT_EQ(Saved(Bought(StoryCard::MarketPart1_WearGlasses)), 1);
    ASSERT_TRUE(RunUntil([] { return !game::BegController::IsStoryOngoing(); }, 20.0f));
    // The agents may still be walking off when begging is back, so their leaving has its own wait.
    ASSERT_TRUE(RunUntil(
        [&] { return !Visible(chapter.AgentLeft()) && !Visible(chapter.AgentRight()); }, 10.0f));
    EXPECT_TRUE(chapter._disguise._clothPiece->activeSelf());
    // The hidden agent's animator must be back in its walking state and not left in the search.
    EXPECT_EQ(chapter.AgentRight()._anim->GetCurrentStateName(), "Locomotion");
}

// The last card's scene plays on, then the outro sneaks out and the next level loads; no new day.
TEST_F(MarketOneTest, TheNoodlesCompletingTheChapterHandOverToTheOutroIntoTheNextLevel) {
    // Two of the three cards are done, so the noodles complete the chapter.
    StartMarket({StoryCard::MarketPart1_Skate, StoryCard::MarketPart1_WearGlasses}, true);
    auto& chapter = Chapter();
    const int day = game::GameLoop::Day();
    timeline.Clear();
    ASSERT_TRUE(PayShownCard("MarketPart1_EatingNoodle"));
    // LevelEnd comes soon after the payment, while the noodle scene still plays; the fade comes
    // much later and so gets a longer limit.
    ASSERT_TRUE(RunUntil([&] { return timeline.Count(EventName::LevelEnd) > 0; }, 5.0f));
    ASSERT_TRUE(RunUntil([&] { return timeline.Count(EventName::UIFade) > 0; }, 30.0f));
    // The noodle scene ends without walking back: the sneak follows straight on the splash.
    const auto situations = Situations();
    // The first four poses match the ordinary noodle scene. Then no LookCamera follows the
    // SneakWalk, and the list ends in the outro's own SneakWalk.
    EXPECT_THAT(situations, ElementsAre(MarketPart1_EatingNoodle, LookCamera, LookWearing,
                                        SneakWalk, SadWalk, SneakWalk));
    // At the fade the player need not have reached the exit, only be nearer to it than the begging
    // point is.
    EXPECT_LT(glm::distance(chapter._player->position(), chapter._pointExit->position()),
              glm::distance(chapter._pointBeg->position(), chapter._pointExit->position()));
    ASSERT_TRUE(RunUntil([] { return shell_tests::ActiveScene() == "Level19_MarketTwo"; }, 10.0f));
    // Checked once the next level is active, so a second LevelEnd from the outro would be counted
    // too.
    EXPECT_EQ(timeline.Count(EventName::LevelEnd), 1);
    EXPECT_EQ(timeline.Count(EventName::DayChanged), 0);
    EXPECT_EQ(game::GameLoop::Day(), day);
}

TEST_F(MarketOneTest, ACardOfAnotherChapterIsWarnedAboutAndStartsNothing) {
    StartMarket({StoryCard::MarketPart1_Skate});
    // Raises the event directly, because this level has no such card to pay.
    game::Events::InvokeEvent(EventName::StoryCardBought, StoryCard::MarketPart2_Hat);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "Implement new type of story card! Market Part 1 (MarketEp1)"));
    // Gives a scene started by mistake time to raise the story flag, which must stay down.
    RunFor(0.5f);
    EXPECT_FALSE(game::BegController::IsStoryOngoing());
}

}  // namespace
