/*
 * Plays the beach chapter from its intro to the loading of the next scene and compares it with the
 * recorded timeline, the state of the scene's objects and the saved flags. StartBeach chooses
 * where the story stands by saving the flags of bought cards and handing over their tasks; a test
 * then waits for begging, pays a card with PayAndAwait and follows the scene that results.
 * Expected times are seconds after a chosen moment, such as the payment or a spoken line, so each
 * scene can be read from its own zero. The end of the ongoing story is the sign that the player
 * begs again. Loops over several cases stop the game and empty the save before each one.
 */
#include "content/chapters/beach/BeachScene.h"
#include "engine/animation/Animator.h"
#include "engine/core/EnumName.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "engine/save/PrefsStore.h"
#include "engine/ui/Image.h"
#include "game/chapters/beach/Story_Beach.h"
#include "game/economy/BegController.h"
#include "game/framework/SaveKeys.h"
#include "game/shell/VignetteHandler.h"
#include "game/story/CharacterAnimationSituation.h"
#include "game/story/CharacterBlendAnimationManager.h"
#include "tests/chapters/kit/ChapterFixture.h"

namespace {

using chapter_tests::Bought;
using chapter_tests::Says;
using chapter_tests::Task;
using chapter_tests::WalksTo;
using game::EventName;
using game::StoryCard;
using testing_support::Carries;
using testing_support::Timeline;
using enum game::CharacterAnimationSituation;

constexpr int kLevel = 13;
// The cards whose flags must be gone after a fresh start and after the finished chapter; both
// tests walk this list, so a new card with a flag belongs in it.
constexpr std::array kCards{StoryCard::Beach_PutOnSunscreenToLandlady, StoryCard::Beach_BuySearing,
                            StoryCard::Beach_BuySunbedAndUmbrella, StoryCard::Beach_BuyKingsRing};

class BeachTest : public chapter_tests::ChapterFixture {
protected:
    game::Story_Beach& Chapter() { return TheChapter<game::Story_Beach>(); }
    // A bought card is recorded twice, as a saved flag and as a completed task, as it is once its
    // scene has run. With no cards the chapter starts fresh, intro included.
    void StartBeach(const std::vector<StoryCard>& bought = {}) {
        for (StoryCard card : bought) saved.Put(Bought(card), 1);
        StartChapter(kLevel, chapter_tests::Tasks(bought));
    }
    // The reference is to the live image, so each call reads the colour and alpha of the current
    // moment. The handler must exist in the scene, as the result of the search is used unchecked.
    static const engine::Image& Vignette() {
        return *engine::FindObjectOfType<game::VignetteHandler>()->GetComponent<engine::Image>();
    }
    bool RunUntilBegging(float timeout) {
        return RunUntil([] { return !game::BegController::IsStoryOngoing(); }, timeout);
    }
    // Begging, with the cards dealt.
    void AwaitCards() {
        // The 15 s leave room for the intro of a fresh start; a resumed chapter is already begging
        // and passes at once. The second after it is for the dealing of the cards.
        ASSERT_TRUE(RunUntilBegging(15.0f));
        RunFor(1.0f);
    }
    float DistanceToBeg() {
        return glm::distance(Chapter()._player->position(), Chapter()._pointBeg->position());
    }

    // Holds only the events named here, with their times and payloads. A scene check on any other
    // event needs it added to this list first.
    Timeline timeline{{EventName::CharacterAnimationStart, EventName::ShowTalkingBalloon,
                       EventName::SetCardUnlockCamera, EventName::UIFade, EventName::Sweat,
                       EventName::FaceEmoteChange, EventName::CharacterMovement,
                       EventName::LevelEnd}};
};

// A fresh beach forgets stale flags, burns the player's feet on the sand and, from the first
// frame, smokes his head under a flickering red vignette.
TEST_F(BeachTest, FreshTheSandBurnsUnderARedFlickerUntilTheIntroHandsOverToBegging) {
    for (StoryCard card : kCards) saved.Put(Bought(card), 1);  // stale from an earlier run
    StartBeach();
    auto& chapter = Chapter();
    // The key itself must be gone; a flag set back to 0 would still be found.
    for (StoryCard card : kCards) EXPECT_EQ(saved.Find(Bought(card)), nullptr) << Task(card);
    EXPECT_TRUE(game::BegController::IsStoryOngoing());
    EXPECT_TRUE(chapter._cameraIntro->activeSelf());
    EXPECT_FALSE(chapter._cardHelperSunbedAndUmbrella._sunbed->activeSelf());
    EXPECT_TRUE(chapter._cardHelperSunbedAndUmbrella._headSmokes[0]->isPlaying());
    EXPECT_FALSE(chapter._cardHelperSearing._playerSearing->activeSelf());
    EXPECT_TRUE(chapter._cardHelperGangstersHandler._agentsGangsters[0]->gameObject().activeSelf());

    ASSERT_TRUE(RunUntil([] { return game::StoryBase::IsCinematicEntryPassed(); }, 15.0f));
    // The opening beats all fall on the first moment, and the walk to the begging spot follows 3 s
    // later, once the player has complained about the heat.
    EXPECT_TRUE(timeline.Matches(
        begun, {{0.0f, EventName::FaceEmoteChange, Carries(game::FaceActivity::SadSoft)},
                {0.0f, EventName::CharacterAnimationStart, Carries(FootBurn)},
                {0.0f, EventName::ShowTalkingBalloon, Says("TOO HOT!")},
                {0.0f, EventName::Sweat, Carries(3.0f)},
                {3.0f, EventName::CharacterMovement, WalksTo(*chapter._pointBeg)}}));
    // The last animation asked for, after the walk, is the look into the camera; the foot burn
    // must not be the one that stays.
    EXPECT_EQ(
        timeline.Payloads<game::CharacterAnimationSituation>(EventName::CharacterAnimationStart)
            .back(),
        LookCamera);
    EXPECT_FALSE(game::BegController::IsStoryOngoing());
    EXPECT_TRUE(chapter._cameraIdle->activeSelf());
    // The red vignette swings between full and half alpha.
    float low = 1.0f;
    float high = 0.0f;
    for (int i = 0; i < 30; ++i) {
        RunFor(0.1f);
        low = std::min(low, Vignette().color.a);
        high = std::max(high, Vignette().color.a);
    }
    EXPECT_EQ(glm::vec3(Vignette().color), glm::vec3(1.0f, 0.0f, 0.0f));
    EXPECT_GT(high, 0.9f);
    EXPECT_LT(low, 0.6f);
}

// The foot-burn gesture's events put dust under the left foot, then the right.
TEST_F(BeachTest, TheBurningFeetRaiseSandDustLeftThenRight) {
    StartBeach();
    auto* dust = engine::FindObjectOfType<game::BeachAnimationEvent_Player>();
    ASSERT_NE(dust, nullptr);
    // At the first puff on the left the right side must still be at zero, and at the first puff on
    // the right the left must still stand at one. Together this shows that the feet take turns,
    // which counting the puffs at the end would not.
    ASSERT_TRUE(RunUntil([&] { return dust->_particleSandDustLeft->playCount() > 0; }, 3.0f));
    EXPECT_EQ(dust->_particleSandDustRight->playCount(), 0);
    ASSERT_TRUE(RunUntil([&] { return dust->_particleSandDustRight->playCount() > 0; }, 3.0f));
    EXPECT_EQ(dust->_particleSandDustLeft->playCount(), 1);
}

// Resumed with every card bought the props stand at once: sunbed and open umbrella without the
// red vignette, the swim ring on the player, the king's ring at the swim point, the gang gone and
// the landlady in the sea.
TEST_F(BeachTest, ResumedEveryBoughtPropIsBackAtOnce) {
    StartBeach({StoryCard::Beach_PutOnSunscreenToLandlady, StoryCard::Beach_BuySearing,
                StoryCard::Beach_BuySunbedAndUmbrella});
    // The ring's flag is put by hand and its task stays out of the list, so its prop has to come
    // back from the flag alone. The second start has tasks to resume from, and so keeps the flags
    // instead of clearing them as a fresh one does.
    saved.Put(Bought(StoryCard::Beach_BuyKingsRing), 1);
    Stop();
    StartBeach({StoryCard::Beach_PutOnSunscreenToLandlady, StoryCard::Beach_BuySearing,
                StoryCard::Beach_BuySunbedAndUmbrella});
    auto& chapter = Chapter();
    // A resumed chapter has no intro: it begs from the start, with the idle camera on.
    EXPECT_FALSE(game::BegController::IsStoryOngoing());
    EXPECT_TRUE(chapter._cameraIdle->activeSelf());
    EXPECT_TRUE(chapter._cardHelperSunbedAndUmbrella._sunbed->activeSelf());
    // A blend shape weight of 100 is the fully open umbrella.
    EXPECT_EQ(chapter._cardHelperSunbedAndUmbrella._umbrella->GetBlendShapeWeight(0), 100.0f);
    EXPECT_FALSE(chapter._cardHelperSunbedAndUmbrella._headSmokes[0]->isPlaying());
    EXPECT_TRUE(chapter._cardHelperSearing._playerSearing->activeSelf());
    const auto& ring = chapter._cardHelperKingsLifesaver._kingsLifesaver;
    EXPECT_TRUE(ring->activeSelf());
    // The tight tolerance asks for the ring to be placed on the point, not brought near it by some
    // movement.
    EXPECT_LT(glm::distance(ring->transform().position(), chapter.PointPlayerSwim()), 1e-4f);
    for (const auto& agent : chapter._cardHelperGangstersHandler._agentsGangsters)
        EXPECT_FALSE(agent->gameObject().activeSelf());
    EXPECT_LT(glm::distance(chapter._landlady->position(), chapter._pointBeachLandlady->position()),
              1e-4f);
    // A second of play without a balloon, and with the vignette invisible, shows that the props
    // were put in place without replaying the scenes that first brought them.
    RunFor(1.0f);
    EXPECT_LT(Vignette().color.a, 1e-3f);
    EXPECT_EQ(timeline.Count(EventName::ShowTalkingBalloon), 0);
}

// Stopped just after a payment, before the purchase's scene saved its helper's flag: the paid
// cards still show what they bought when the chapter resumes.
TEST_F(BeachTest, CardsPaidJustBeforeAStopShowTheirPurchaseOnResuming) {
    // Starts with the tasks only and without StartBeach, since that would save the flags as well.
    // This is the state left by a stop between the payment and the saving of the flag.
    StartChapter(kLevel, chapter_tests::Tasks({StoryCard::Beach_PutOnSunscreenToLandlady,
                                               StoryCard::Beach_BuySunbedAndUmbrella}));
    auto& chapter = Chapter();
    // The resuming chapter writes the missing flag itself, so later code can rely on the flag
    // alone.
    EXPECT_EQ(engine::PrefsStore::GetInt(Bought(StoryCard::Beach_BuySunbedAndUmbrella), 0), 1);
    EXPECT_TRUE(chapter._cardHelperSunbedAndUmbrella._sunbed->activeSelf());
    EXPECT_FALSE(
        chapter._cardHelperGangstersHandler._agentsGangsters[0]->gameObject().activeSelf());
    // A card that wasn't paid gets neither prop nor flag, so only the completed tasks are caught
    // up on.
    EXPECT_FALSE(chapter._cardHelperSearing._playerSearing->activeSelf());
    EXPECT_EQ(saved.Find(Bought(StoryCard::Beach_BuySearing)), nullptr);
}

// The sunscreen sets the gang running after the player; without a lifesaver he then stands in
// the sea calling for one and is put back at the begging spot, with one he goes straight back.
TEST_F(BeachTest, TheSunscreenStartsTheChaseAndASwimWithoutALifesaverFails) {
    // One pass of the test: the cards owned before the sunscreen is paid, and whether the player
    // is then expected to call for help in the water.
    struct Case {
        std::vector<StoryCard> before;
        bool callsForALifesaver;
    };
    // The swim ring and the king's ring each serve as a lifesaver, so owning either one is enough
    // to skip the failed swim.
    for (const Case& c : {Case{{}, true}, Case{{StoryCard::Beach_BuySearing}, false},
                          Case{{StoryCard::Beach_BuyKingsRing}, false}}) {
        SCOPED_TRACE(c.before.size() ? Task(c.before[0]) : "no lifesaver");
        // The pass before is still running, so it is stopped before its save is erased; the new
        // start then finds only the flags of its own case.
        Stop();
        saved.EraseAll();
        StartBeach(c.before);
        AwaitCards();
        const float start = PayAndAwait(timeline, Task(StoryCard::Beach_PutOnSunscreenToLandlady),
                                        EventName::CharacterMovement);
        auto& chapter = Chapter();
        EXPECT_TRUE(game::BegController::IsStoryOngoing());
        // The flag is already saved when the first walk begins, so a stop during the long chase
        // doesn't lose the purchase.
        EXPECT_EQ(engine::PrefsStore::GetInt(Bought(StoryCard::Beach_PutOnSunscreenToLandlady), 0),
                  1);
        ASSERT_TRUE(
            RunUntil([&] { return timeline.Count(EventName::ShowTalkingBalloon) > 0; }, 10.0f));
        // The gangster's shout is the zero point for the chase. The walk before it depends on
        // distance and isn't timed here.
        const float gangster = *timeline.At(EventName::ShowTalkingBalloon);
        // The chase is over when the first gangster's object is switched off.
        ASSERT_TRUE(RunUntil(
            [&] {
                return !chapter._cardHelperGangstersHandler._agentsGangsters[0]
                            ->gameObject()
                            .activeSelf();
            },
            12.0f));
        EXPECT_TRUE(timeline.Matches(
            gangster, {{0.0f, EventName::ShowTalkingBalloon, Says("NOT SO FAST!")},
                       {2.75f, EventName::CharacterMovement, WalksTo(*chapter._pointEscape)}}));
        // The gang has to have come within about a metre of the escape point, which tells a chase
        // that ended by arrival from one that merely ran out of time.
        EXPECT_LT(glm::distance(chapter._cardHelperGangstersHandler.transform()->position(),
                                chapter._pointEscape->position()),
                  1.1f);
        ASSERT_TRUE(RunUntilBegging(30.0f));
        // Found by its words, since other balloons have been shown before it. It is the zero point
        // for everything after the chase.
        const float close =
            *timeline.AtFirst(EventName::ShowTalkingBalloon, Says("THAT WAS CLOSE!"));
        EXPECT_TRUE(timeline.Matches(
            close, {{0.0f, EventName::CharacterAnimationStart, Carries(WipeBrow)},
                    {1.25f, EventName::ShowTalkingBalloon, Says("LET'S GO SWIMMING!")}}));
        // A missing line gives an empty optional, which is the expected outcome for the two cases
        // with a ring.
        const bool called =
            timeline.AtFirst(EventName::ShowTalkingBalloon, Says("I NEED A LIFESAVER!"))
                .has_value();
        EXPECT_EQ(called, c.callsForALifesaver);
        if (called) {
            // The call for help lies between two fades: the first at 3.25 s, the call 1.5 s after
            // it, and the second fade 2 s after the call, before the player is back at the begging
            // spot.
            EXPECT_TRUE(timeline.Matches(
                close, {{3.25f, EventName::UIFade, Carries(1.0f)},
                        {4.75f, EventName::ShowTalkingBalloon, Says("I NEED A LIFESAVER!")},
                        {6.75f, EventName::UIFade, Carries(1.0f)}}));
        }
        // He gets back on foot in some cases, and a walk ends near its target, so this tolerance
        // is far wider than the one for the landlady, who is placed exactly.
        EXPECT_LT(DistanceToBeg(), 0.3f);
        // Only the swim attempt leaves her in the sea.
        EXPECT_EQ(glm::distance(chapter._landlady->position(),
                                chapter._pointBeachLandlady->position()) < 1e-4f,
                  called);
        EXPECT_GT(start, 0.0f);
    }
}

// A gang that never gets to the escape point, or has no agent at all, gives up after the time
// limit with a warning, so the player is never held.
TEST_F(BeachTest, AChaseThatCannotEndGivesUpAfterItsTimeLimit) {
    for (const bool noAgents : {false, true}) {
        SCOPED_TRACE(noAgents);
        Stop();
        saved.EraseAll();
        // With the swim ring owned there is no swim attempt after the chase, so the wait below
        // measures little more than the time limit.
        StartBeach({StoryCard::Beach_BuySearing});
        auto& gang = Chapter()._cardHelperGangstersHandler;
        // Two ways to keep the chase from ending: with no agents nobody can arrive, and with a
        // speed of zero the first one never gets there. Both are set before the card is paid, so
        // the chase meets them from its first moment.
        if (noAgents)
            gang._agentsGangsters.clear();
        else
            gang._agentsGangsters[0]->speed = 0.0f;
        AwaitCards();
        // Emptied shortly before the payment, so that the warning found below comes from this
        // chase and not from loading or the pass before.
        log.Clear();
        PayAndAwait(timeline, Task(StoryCard::Beach_PutOnSunscreenToLandlady),
                    EventName::CharacterMovement);
        ASSERT_TRUE(RunUntilBegging(40.0f));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                                 noAgents ? "no gangster agent" : "did not reach"));
        // Only the gang with agents has to be gone. In the pass without agents the condition is
        // false whatever the big gangster does.
        EXPECT_FALSE(gang._animBigGangster->gameObject().activeSelf() && !noAgents);
    }
}

// The sunbed: a cool blue vignette while the player sits, gone when he stands up.
TEST_F(BeachTest, TheSunbedCoolsThePlayerUnderABlueVignette) {
    StartBeach({StoryCard::Beach_BuySearing});
    AwaitCards();
    const float start = PayAndAwait(timeline, Task(StoryCard::Beach_BuySunbedAndUmbrella),
                                    EventName::CharacterMovement);
    auto& chapter = Chapter();
    EXPECT_TRUE(chapter._cameraSunbed->activeSelf());
    // The first change of face is taken as the sign that the player has reached the sunbed part of
    // the scene; by then the prop and the close-up camera must be on.
    ASSERT_TRUE(RunUntil([&] { return timeline.Count(EventName::FaceEmoteChange) > 0; }, 10.0f));
    EXPECT_TRUE(timeline.Matches(
        start, {{0.0f, EventName::CharacterMovement, WalksTo(*chapter._pointNearSunbed)}}));
    EXPECT_TRUE(chapter._cardHelperSunbedAndUmbrella._sunbed->activeSelf());
    EXPECT_TRUE(chapter._cameraSunbedCloseUp->activeSelf());
    // Long enough for the vignette to reach full blue and for the umbrella to open all the way; an
    // earlier look would catch them halfway.
    RunFor(2.1f);
    EXPECT_EQ(glm::vec3(Vignette().color), glm::vec3(0.0f, 0.0f, 1.0f));
    EXPECT_NEAR(Vignette().color.a, 1.0f, 1e-3f);
    EXPECT_EQ(chapter._cardHelperSunbedAndUmbrella._umbrella->GetBlendShapeWeight(0), 100.0f);
    ASSERT_TRUE(RunUntilBegging(20.0f));
    EXPECT_LT(Vignette().color.a, 1e-3f);
    // The complete list since the payment, in order: he sits, stands up and looks into the camera,
    // with no other gesture between.
    EXPECT_EQ(
        timeline.Payloads<game::CharacterAnimationSituation>(EventName::CharacterAnimationStart),
        (std::vector{BeachStandToSit, BeachSitToStand, LookCamera}));
    EXPECT_LT(DistanceToBeg(), 0.3f);
}

// A fourth gangster idles in the variant with the digit 0.
TEST_F(BeachTest, GangstersIdleInVariantsOneToThreeThenZero) {
    StartBeach();
    RunFor(0.5f);
    std::vector<std::string> states;
    // An animator in transition still names the state it is leaving as the current one, so the
    // next state is taken when there is one. Without a next state the name is empty and the
    // current one counts, as it does for a gangster already in the variant 0.
    for (const auto& animator : Chapter()._cardHelperGangstersHandler._animNormalGangsters)
        states.push_back(animator->GetCurrentStateName() == "Idle v0" ||
                                 animator->GetNextAnimatorStateInfo(0).name.empty()
                             ? animator->GetCurrentStateName()
                             : animator->GetNextAnimatorStateInfo(0).name);
    // The digits follow the position in the list and wrap round at four, so the fourth gangster
    // gets 0 and not 4.
    EXPECT_EQ(states, (std::vector<std::string>{"Idle v1", "Idle v2", "Idle v3", "Idle v0"}));
}

// The king's ring as the last card: the player turns to the swim point and jumps in, the flags
// go and the shark attack loads; the outro waits for the card's scene to end first.
TEST_F(BeachTest, TheLastCardRunsIntoTheSeaAndLoadsTheSharkAttack) {
    // The other three cards are already bought, so paying for the ring completes the level.
    StartBeach({StoryCard::Beach_PutOnSunscreenToLandlady, StoryCard::Beach_BuySearing,
                StoryCard::Beach_BuySunbedAndUmbrella});
    AwaitCards();
    PayAndAwait(timeline, Task(StoryCard::Beach_BuyKingsRing), EventName::UIFade);
    // The level's end is announced while the ring's own scene may still be playing. The outro must
    // hold back until that scene is over, and its fade, the third one, is what shows it: it comes
    // at 3.1 s, 0.6 s after the ring's closing fade. An outro that didn't wait would put its fade
    // before the one at 2.5 s.
    ASSERT_TRUE(RunUntil([&] { return timeline.Count(EventName::LevelEnd) > 0; }, 5.0f));
    ASSERT_TRUE(RunUntil([&] { return timeline.Count(EventName::UIFade) >= 3; }, 10.0f));
    // The ring's scene: fade, pop-in (2 s), fade; the outro's fade after it.
    EXPECT_TRUE(timeline.Matches(*timeline.At(EventName::UIFade),
                                 {{0.0f, EventName::UIFade, Carries(1.0f)},
                                  {2.5f, EventName::UIFade, Carries(1.0f)},
                                  {3.1f, EventName::UIFade, Carries(3.0f)}},
                                 0.05f));
    ASSERT_TRUE(RunUntil(
        [] {
            auto* animator = game::CharacterBlendAnimationManager::CharacterAnimator();
            // The animator is looked up anew on each try and may be missing for a while; that
            // counts as not yet jumping.
            return animator && animator->GetInteger("JumpToSea") == 1;
        },
        3.0f));
    auto& chapter = Chapter();
    EXPECT_TRUE(chapter._cameraOutro->activeSelf());
    EXPECT_EQ(
        timeline.Payloads<game::CharacterAnimationSituation>(EventName::CharacterAnimationStart)
            .back(),
        BeachRunToTheSea);
    // The splash marks the moment he hits the water, so his position is compared with the swim
    // point right then.
    ASSERT_TRUE(RunUntil([&] { return chapter._particleWaterSplash->playCount() > 0; }, 15.0f));
    EXPECT_LT(glm::distance(chapter._player->position(), chapter.PointPlayerSwim()), 0.5f);
    ASSERT_TRUE(
        RunUntil([] { return shell_tests::ActiveScene() == "Level14_SharkAttack"; }, 10.0f));
    // Read from the save after the next scene has become active, when the beach has finished its
    // own clearing up.
    for (StoryCard card : kCards) EXPECT_EQ(saved.Find(Bought(card)), nullptr) << Task(card);
}

}  // namespace
