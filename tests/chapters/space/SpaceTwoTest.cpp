/*
 * Plays the chapter's story on level 17 from a fresh save, from saves with some rocket parts
 * already bought, and through the purchase of a part. Resume writes the save and starts the
 * chapter, PayAndAwait buys one card, and RunUntil and RunFor then move the game on to the next
 * moment worth checking. The timeline collects bus events along the way, so one test can compare
 * spoken lines, messages and animations with the state of the scene. Scene objects are reached
 * through TheMarket, and a reference from it is good only until the scene is stopped, restarted or
 * replaced.
 */
#include "content/chapters/space/SpaceTwoScene.h"
#include "engine/animation/Animator.h"
#include "engine/core/EnumName.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/save/PrefsStore.h"
#include "game/chapters/space/Story_Space_Ep2.h"
#include "game/economy/BegController.h"
#include "game/framework/Events.h"
#include "game/framework/SaveKeys.h"
#include "game/shell/ScreenMessage.h"
#include "game/story/CharacterAnimationSituation.h"
#include "game/story/CharacterBlendAnimationManager.h"
#include "game/story/HeadLookAt.h"
#include "game/story/LandladyHelper.h"
#include "tests/chapters/kit/ChapterFixture.h"

namespace {

using chapter_tests::Lines;
using game::EventName;
using game::StoryCard;
using game::TalkingOwner;
using testing_support::Timeline;
using Chapter = game::Story_Space_Ep2;
using RocketPart = Chapter::RocketPart;
using enum game::CharacterAnimationSituation;

constexpr int kLevel = 17;

// The key comes from the enumerator's name, so renaming a story card also changes which saved
// entry is read.
std::string Bought(StoryCard card) {
    return game::SaveKeys::StoryIsBought(engine::EnumToString(card));
}

// Each active piece adds one, so a part of two pieces with one of them switched on gives 1. A part
// is complete when this equals the size of _parts.
int Shown(const RocketPart& part) {
    int shown = 0;
    for (const auto& piece : part._parts) shown += piece->gameObject().activeSelf();
    return shown;
}

class SpaceTwoTest : public chapter_tests::ChapterFixture {
protected:
    Chapter& TheMarket() { return TheChapter<Chapter>(); }
    // A purchase is recorded twice, as a finished card for the level start and as a bought flag in
    // the save; a card missing from either would describe a half-bought state. The asserts return
    // from this helper only, so the calling test goes on after a failure here.
    void Resume(const std::vector<StoryCard>& bought) {
        std::vector<std::string> done;
        for (StoryCard card : bought) {
            done.push_back(engine::EnumToString(card));
            saved.Put(Bought(card), 1);
        }
        StartChapter(kLevel, done);
        // Three seconds are enough because no intro plays on a resumed chapter; the fresh start
        // below is given thirty.
        ASSERT_TRUE(RunUntil([] { return !game::BegController::IsStoryOngoing(); }, 3.0f));
        RunFor(1.0f);
    }
    // The list is compared whole by the tests, so a repeated or additional message fails them as
    // surely as a missing one.
    std::vector<std::string> Messages() const {
        std::vector<std::string> messages;
        for (const auto& message :
             timeline.Payloads<game::ScreenMessageParameters>(EventName::ScreenMessage))
            messages.push_back(message.message);
        return messages;
    }

    // The events are named up front, so a test that asks about a further event needs it added
    // here.
    Timeline timeline{{EventName::CharacterAnimationStart, EventName::ShowTalkingBalloon,
                       EventName::ScreenMessage, EventName::UIFade, EventName::LevelEnd}};
};

// The intro: nothing of the rocket stands, the landlady and the player speak, then the player
// begs while she waits at her place.
TEST_F(SpaceTwoTest, FreshNoPartStandsAndTheIntroHandsOverToBegging) {
    saved.Put(Bought(StoryCard::SpaceEp2_BuyHull), 1);  // stale from an earlier visit
    StartChapter(kLevel);
    EXPECT_TRUE(game::StoryBase::IsInSpace());
    EXPECT_TRUE(game::BegController::IsStoryOngoing());
    // With no finished cards passed to the start, the flag of 1 put in above has to be gone, or
    // the hull would count as bought in a new game.
    EXPECT_EQ(saved.Find(Bought(StoryCard::SpaceEp2_BuyHull)), nullptr);
    Chapter& chapter = TheMarket();
    for (const RocketPart* part :
         {&chapter._cardHelperHull, &chapter._cardHelperWings, &chapter._cardHelperEngines,
          &chapter._cardHelperRockets, &chapter._cardHelperExternalFuelTank})
        EXPECT_EQ(Shown(*part), 0);
    EXPECT_FALSE(chapter._animAlienCelebrity->gameObject().activeSelf());
    ASSERT_TRUE(RunUntil([] { return game::StoryBase::IsCinematicEntryPassed(); }, 30.0f));
    // Read with no frame run since the wait ended, so begging must already be open at the moment
    // the entry counts as passed.
    EXPECT_FALSE(game::BegController::IsStoryOngoing());
    EXPECT_TRUE(chapter._idleCamera->activeSelf());
    EXPECT_EQ(Lines(timeline),
              (std::vector<std::string>{"WE NEED TO ESCAPE!", "WE CAN BUY A ROCKET!"}));
    // She gets here by moving during the intro, hence a looser tolerance than on a resumed
    // chapter, where she is placed at once.
    EXPECT_LT(glm::distance(chapter._landlady->position(), chapter._pointIdleLandlady->position()),
              0.2f);
}

TEST_F(SpaceTwoTest, ResumedTheBoughtPartsStandAtOnceWithoutTheIntro) {
    Resume({StoryCard::SpaceEp2_BuyHull, StoryCard::SpaceEp2_BuyRockets});
    Chapter& chapter = TheMarket();
    EXPECT_EQ(Shown(chapter._cardHelperHull), 1);
    // One card can stand for several pieces: the rockets are two, the hull is one.
    EXPECT_EQ(Shown(chapter._cardHelperRockets), 2);
    EXPECT_EQ(Shown(chapter._cardHelperWings), 0);
    // Full size from the start shows that the growing seen after a payment is not replayed for
    // parts bought earlier.
    EXPECT_EQ(chapter._cardHelperHull.MainTransform()->localScale(), glm::vec3(1.0f));
    EXPECT_EQ(timeline.Count(EventName::ShowTalkingBalloon), 0);
    EXPECT_LT(glm::distance(chapter._landlady->position(), chapter._pointIdleLandlady->position()),
              0.01f);
}

// A keeper left of his part sends the player to his right under the left stalls' camera and
// forges at the part's left and back; a keeper on the right mirrors both. The part grows into
// view with its localized message, falling back to its own text without one.
TEST_F(SpaceTwoTest, TheStallSideSetsTheCameraThePlayersSpotAndTheForgingSpot) {
    // The part is held as a pointer to member because every case builds a new chapter, so an
    // address taken from an earlier one would be dead. A null key leaves the part's own key and
    // message as the scene set them.
    struct Case {
        StoryCard card;
        RocketPart Chapter::*part;
        bool keeperOnLeft;
        const char* key;
        const char* message;
    };
    const Case cases[] = {
        {StoryCard::SpaceEp2_BuyHull, &Chapter::_cardHelperHull, true, nullptr,
         "THE HULL IS READY!"},
        {StoryCard::SpaceEp2_BuyWings, &Chapter::_cardHelperWings, false, "noSuchKey", "WINGS!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumToString(c.card));
        // The order matters: the running chapter is stopped before its save is emptied, and only
        // then is the next state written. Without the erase, the purchase of the first case would
        // carry over into the second.
        Stop();
        saved.EraseAll();
        Resume({StoryCard::SpaceEp2_BuyEngines});
        Chapter& chapter = TheMarket();
        RocketPart& part = chapter.*c.part;
        // Set before the payment, so that the unknown key is what the part looks up when it
        // appears and the given text is what it must fall back to.
        if (c.key) {
            part._localizationKey = c.key;
            part._screenMessage = c.message;
        }
        ASSERT_EQ(part.IsNpcOnLeft(), c.keeperOnLeft);
        // Copied before paying, because the keeper later leaves this spot for the part while the
        // player's place is still measured from it.
        const glm::vec3 keeper = part.MarketNPC._posIdle;
        const glm::vec3 main = part.MainTransform()->position();
        // With the keeper on the left, side is 1: the player stands at keeper + (1, 0, 0) and the
        // forging spot is main + (-1, 0, -1). With the keeper on the right, side is -1 and the two
        // x offsets become -1 and 1, while the step back in z stays.
        const float side = c.keeperOnLeft ? 1.0f : -1.0f;
        EXPECT_EQ(part.PosRepair(), main + glm::vec3(-side, 0.0f, -1.0f));

        // The player hands the money over once at the stall.
        const float paid =
            PayAndAwait(timeline, engine::EnumToString(c.card), EventName::CharacterAnimationStart);
        EXPECT_EQ(timeline.Payloads<game::CharacterAnimationSituation>(
                      EventName::CharacterAnimationStart),
                  std::vector{GiveMoney});
        EXPECT_NE(saved.Find(Bought(c.card)), nullptr) << "saved with the payment";
        EXPECT_TRUE((c.keeperOnLeft ? chapter._leftMarketsCamera : chapter._rightMarketsCamera)
                        ->activeSelf());
        EXPECT_LT(glm::distance(chapter._player->position(), keeper + glm::vec3(side, 0, 0)),
                  0.05f);
        ASSERT_TRUE(RunUntil([&] { return part.MarketNPC._anim->GetCurrentStateName() == "Forge"; },
                             10.0f));
        EXPECT_LT(glm::distance(part.MarketNPC.transform()->position(), part.PosRepair()), 0.2f);
        ASSERT_TRUE(RunUntil([&] { return Shown(part) > 0; }, 5.0f));
        // Checked in the very frame the first piece shows, so the message may not come later than
        // the part.
        EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
        ASSERT_TRUE(RunUntil([] { return !game::BegController::IsStoryOngoing(); }, 15.0f));
        EXPECT_EQ(Shown(part), static_cast<int>(part._parts.size()));
        EXPECT_NEAR(part.MainTransform()->localScale().x, 1.0f, 1e-4f);
        // The three stages add up to 5.3 s from the payment; a sequence that skipped one of them
        // would hand back to begging too early.
        EXPECT_GT(engine::Time::time() - paid, 1.25f + 3.0f + 1.05f);
    }
}

// The part is saved with its card: killed while the keeper walks to it, the game restarts with
// the part standing.
TEST_F(SpaceTwoTest, APartPaidForStandsAfterAKillBeforeItIsForged) {
    Resume({StoryCard::SpaceEp2_BuyHull});
    PayAndAwait(timeline, "SpaceEp2_BuyWings", EventName::CharacterAnimationStart);
    // One second is well short of the 5.3 s a whole sequence takes, so the restart falls before
    // the wings appear.
    RunFor(1.0f);
    Restart();
    ASSERT_TRUE(PlayToLevelBegin(watch));
    RunFor(0.5f);
    // The chapter is fetched anew because the restart built another one. Nothing was written by
    // hand for the wings, so both pieces can only come from what the payment saved.
    EXPECT_EQ(Shown(TheMarket()._cardHelperWings), 2);
}

TEST_F(SpaceTwoTest, TheFuelFillingCardIsNotHandledAndPlaysNothing) {
    Resume({StoryCard::SpaceEp2_BuyHull});
    timeline.Clear();
    // Sent straight to the bus without a payment, so just the chapter's reaction to the card is
    // tested. A card it does not handle must leave begging open, or the player would be stuck in a
    // story that never ends.
    game::Events::InvokeEvent(EventName::StoryCardBought, StoryCard::SpaceEp2_FillFuel);
    RunFor(3.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Implement new type of story card!"));
    EXPECT_FALSE(game::BegController::IsStoryOngoing());
    EXPECT_EQ(timeline.Count(EventName::CharacterAnimationStart), 0);
}

// The last part is forged in full before the celebrity comes; both heads follow him from the
// animators' objects, he takes the landlady away and the next level loads, never the meta house.
TEST_F(SpaceTwoTest, TheLastPartIsForgedThenTheCelebrityTakesTheLandladyIntoTheNextLevel) {
    // Switched on so that the final scene check also covers a player for whom the meta house is
    // enabled.
    saved.Put(game::SaveKeys::EnableMetaHouse, 1);
    Resume({StoryCard::SpaceEp2_BuyHull, StoryCard::SpaceEp2_BuyWings,
            StoryCard::SpaceEp2_BuyEngines, StoryCard::SpaceEp2_BuyRockets});
    Chapter& chapter = TheMarket();
    PayAndAwait(timeline, "SpaceEp2_BuyFuel", EventName::CharacterAnimationStart);
    // The level end is announced within five seconds of the payment, ahead of the wait for the
    // celebrity, so it does not mark the end of the cinematic.
    ASSERT_TRUE(RunUntil([&] { return timeline.Count(EventName::LevelEnd) > 0; }, 5.0f));
    ASSERT_TRUE(
        RunUntil([&] { return chapter._animAlienCelebrity->gameObject().activeSelf(); }, 30.0f));
    // The wait stops at the first frame the celebrity is active, so finding the message and the
    // tank here proves that both came before him.
    EXPECT_EQ(Messages(), std::vector<std::string>{"THE FUEL TANK IS READY!"});
    EXPECT_EQ(Shown(chapter._cardHelperExternalFuelTank), 1);
    engine::Animator* player = game::CharacterBlendAnimationManager::CharacterAnimator();
    EXPECT_EQ(player->gameObject().name(), "charMain");
    EXPECT_NE(player->gameObject().GetComponent<game::HeadLookAt>(), nullptr);
    EXPECT_NE(
        chapter._landladyHelper->_animLandladyGirl->gameObject().GetComponent<game::HeadLookAt>(),
        nullptr);
    // Once she is a child of his transform she moves along with him, which is how he carries her
    // off.
    ASSERT_TRUE(RunUntil(
        [&] { return chapter._landlady->parent() == &chapter._animAlienCelebrity->transform(); },
        20.0f));
    // Loading the next level replaces the scene, so the chapter reference must not be used from
    // here on. The timeline belongs to the fixture and can still be read.
    ASSERT_TRUE(RunUntil([] { return shell_tests::ActiveScene() == "Level18_MarketOne"; }, 30.0f));
    EXPECT_EQ(Lines(timeline, TalkingOwner::Alien1),
              std::vector<std::string>{"YOUR LOVE IS MY ULTIMATE FUEL!"});
    EXPECT_EQ(Lines(timeline, TalkingOwner::LandladyGirl),
              std::vector<std::string>{"YOU'RE SO ROMANTIC!"});
    const auto animations =
        timeline.Payloads<game::CharacterAnimationSituation>(EventName::CharacterAnimationStart);
    // Guards the call to back() below, which is undefined on an empty list.
    ASSERT_FALSE(animations.empty());
    EXPECT_EQ(animations.back(), Fail);
}

}  // namespace
