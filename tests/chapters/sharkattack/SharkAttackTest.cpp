/*
 * Runs the shark chapter in simulated time and checks it against the save, the live scene objects
 * and a recorded timeline of events. The card tests seed the save with finished cards, start the
 * chapter, wait until the begging opens, pay for one card and then compare what follows with
 * offsets in seconds from the first animation after the payment. BegController's story flag is the
 * gate between the steps: it is up while a scene plays and down while the player can beg. Which
 * cards are already done decides the ending, since the fourth one leads into the outro instead of
 * back to begging.
 */
#include "bot/SceneView.h"
#include "content/chapters/sharkattack/SharkAttackScene.h"
#include "engine/animation/Animator.h"
#include "engine/core/EnumName.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "engine/rendering/TrailRenderer.h"
#include "engine/save/PrefsStore.h"
#include "game/chapters/sharkattack/Story_Beach_SharkAttack.h"
#include "game/economy/BegController.h"
#include "game/framework/SaveKeys.h"
#include "game/story/CharacterAnimationSituation.h"
#include "game/story/CharacterBlendAnimationManager.h"
#include "tests/chapters/kit/ChapterFixture.h"

namespace {

using chapter_tests::Says;
using chapter_tests::Task;
using game::EventName;
using game::StoryCard;
using testing_support::Carries;
using testing_support::Timeline;
using Shark = game::Story_Beach_SharkAttack;
using enum game::CharacterAnimationSituation;

// Finishing this level loads Level15_BeachNight, which the sausage test waits for.
constexpr int kLevel = 14;
// The save key of the bought snorkel. Tests plant it, read it and erase it to tell a remembered
// purchase from a forgotten one.
const std::string kSnorkel = chapter_tests::Bought(StoryCard::BeachShark_UseSnorkel);

// Tests that restart call Chapter() again afterwards instead of keeping a reference, because the
// chapter they held belongs to the run that was stopped.
class SharkAttackTest : public chapter_tests::ChapterFixture {
protected:
    Shark& Chapter() { return TheChapter<Shark>(); }
    Shark::SharkHandler& TheShark() { return Chapter()._sharkHandler; }
    // An empty list is a fresh start, intro included; any listed card makes it a resumed chapter.
    // Anything else the chapter should find in the save has to be put there before this call.
    void StartAtSea(const std::vector<StoryCard>& done = {}) {
        StartChapter(kLevel, chapter_tests::Tasks(done));
    }
    // Begging, with the cards dealt.
    void AwaitCards() {
        // On a timeout the assertion leaves just this helper, so the extra second for dealing the
        // cards is skipped and the failure is recorded in the calling test.
        ASSERT_TRUE(RunUntil([] { return !game::BegController::IsStoryOngoing(); }, 15.0f));
        RunFor(1.0f);
    }
    // One inactive object is enough for false, so EXPECT_FALSE(SeaShown()) proves that the sea is
    // not complete, not that all of it is hidden. An empty list would count as shown.
    bool SeaShown() {
        for (const auto& object : Chapter()._seaHandler._seaObjects)
            if (!object->activeSelf()) return false;
        return true;
    }
    // The situations come in the order they were raised, so back() is the current one; it needs at
    // least one recorded event.
    std::vector<game::CharacterAnimationSituation> Animations() const {
        return timeline.Payloads<game::CharacterAnimationSituation>(
            EventName::CharacterAnimationStart);
    }

    // Being a member, it listens before the test body starts the chapter and so catches the intro
    // too. CharacterMovement is listed for the sake of its absence: the gloves test expects a
    // count of zero, which would mean nothing for an event that isn't recorded.
    Timeline timeline{{EventName::CharacterAnimationStart, EventName::ShowTalkingBalloon,
                       EventName::SetCardUnlockCamera, EventName::UIFade, EventName::LevelEnd,
                       EventName::FaceEmoteChange, EventName::CharacterMovement}};
};

// A stale snorkel flag (a stop during an earlier outro) is gone before the snorkel is restored;
// the shark swims its intro path, then its idle loop, and the two call out after the intro.
TEST_F(SharkAttackTest, FreshTheSharkSwimsInAndTheLandladyCallsOut) {
    saved.Put(kSnorkel, 1);
    StartAtSea();
    auto& chapter = Chapter();
    // Find gives null only for a missing key, so this tells an erased flag from one that was set
    // to 0.
    EXPECT_EQ(saved.Find(kSnorkel), nullptr);
    EXPECT_FALSE(chapter._cardHelperSnorkel._snorkel->activeSelf());
    EXPECT_TRUE(game::CharacterBlendAnimationManager::CharacterAnimator()->GetBool("IsSwimming"));
    EXPECT_EQ(Animations().back(), BeachShark_SwimIdleInstant);
    EXPECT_TRUE(chapter._cameraIntro->activeSelf());
    EXPECT_TRUE(chapter._lifesaverDuck->activeSelf());
    EXPECT_FALSE(SeaShown());
    for (const auto& prop :
         {chapter._sausage, chapter._baseballBat, chapter._boxingGlovesL, chapter._boxingGlovesR})
        EXPECT_FALSE(prop->activeSelf());
    const auto& intro = TheShark()._posIntro;
    // Fatal because front() is read below, and that is undefined on an empty path.
    ASSERT_FALSE(intro.empty());
    RunFor(1.0f);
    EXPECT_GT(glm::distance(TheShark()._shark->position(), intro.front()), 1.0f);

    ASSERT_TRUE(RunUntil([] { return game::StoryBase::IsCinematicEntryPassed(); }, 10.0f));
    // The first call is the zero for the offsets below. With the intro taking 3.1 s, the second
    // call, 1.5 s later, falls at about 4.6 s after the start; the two seconds run below leave
    // room for it.
    const float shark = *timeline.At(EventName::ShowTalkingBalloon);
    EXPECT_NEAR(shark - begun, 3.1f, 0.05f);
    RunFor(2.0f);
    EXPECT_TRUE(timeline.Matches(
        shark, {{0.0f, EventName::ShowTalkingBalloon, Says("LOOK OUT! A SHARK!")},
                {1.5f, EventName::ShowTalkingBalloon, Says("DON'T WORRY I'LL SAVE YOU!")}}));
    EXPECT_FALSE(game::BegController::IsStoryOngoing());
    EXPECT_TRUE(chapter._cameraIdle->activeSelf());
    EXPECT_GT(TheShark()._sharkParticles->playCount(), 0) << "the wake of the idle loop";
}

// Back to idle from afar the shark swims 0.33 s a unit to the first idle point and then loops;
// from within a unit it loops at once.
TEST_F(SharkAttackTest, TheSharkGoesBackToItsIdleLoopAtItsPace) {
    StartAtSea({StoryCard::BeachShark_BoxingGloves});
    auto& shark = TheShark();
    const glm::vec3 first = shark._posIdle.front();
    // The two distances lie on either side of the one-unit limit, so the first pass takes the swim
    // back and the second goes straight to the loop.
    for (const float distance : {6.0f, 0.5f}) {
        SCOPED_TRACE(distance);
        // The count only grows, so each pass needs its own baseline; a rise of exactly one means
        // the loop was started once and not again on arrival.
        const int wakes = shark._sharkParticles->playCount();
        shark._shark->SetPosition(first + glm::vec3(distance, 0.0f, 0.0f));
        shark.PlayAnimation(Shark::SharkAnimation::Idle, true);
        if (distance > 1.0f) {
            // For 6 units the swim takes 0.33 * 6 = 1.98 s. The checks sit on both sides of that:
            // at 1.88 s the loop must not have begun, at 2.03 s it must have.
            RunFor(0.33f * distance - 0.1f);
            EXPECT_EQ(shark._sharkParticles->playCount(), wakes) << "not looping yet";
            // With 0.1 s still to swim at about 3 units a second, some 0.3 units are left, well
            // over this limit.
            EXPECT_GT(glm::distance(shark._shark->position(), first), 0.1f);
            RunFor(0.15f);
        }
        EXPECT_EQ(shark._sharkParticles->playCount(), wakes + 1) << "looping";
        // Taken after the loop has started, so the distance below rules out a shark that merely
        // arrived at the first point and rests there.
        const glm::vec3 at = shark._shark->position();
        RunFor(0.5f);
        EXPECT_GT(glm::distance(shark._shark->position(), at), 0.3f) << "on the loop";
    }
}

TEST_F(SharkAttackTest, UnknownSharkAnimationsAndCardsOnlyWarn) {
    StartAtSea({StoryCard::BeachShark_BoxingGloves});
    AwaitCards();
    // Emptied so that the warnings found below can only come from the calls in this test.
    log.Clear();
    const glm::vec3 at = TheShark()._shark->position();
    TheShark().PlayAnimation(static_cast<Shark::SharkAnimation>(7), true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Implement new shark animation. (7)"));
    // Raised directly, without a payment, to hand the chapter cards it has no scene for. The
    // undefined card and a real card of another chapter end in different warnings, so both are
    // tried.
    game::Events::InvokeEvent(EventName::StoryCardBought, StoryCard::Undefined);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Card type not defined!"));
    game::Events::InvokeEvent(EventName::StoryCardBought, StoryCard::Limo_BuyDrinks);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Implement new type of beach card!"));
    EXPECT_FALSE(game::BegController::IsStoryOngoing());
    // A single frame is enough: the loop moves the shark each frame, and any change from the spot
    // noted before the unknown animation shows that it was not stopped.
    Step();
    EXPECT_GT(glm::distance(TheShark()._shark->position(), at), 0.0f) << "still on its loop";
}

// The gloves: a dive into the undersea look, the shark comes in front, takes the punch, and the
// player comes up and begs again.
// Afloat, the player begs again where the scene ends, with no walk back, the animator at its
// normal speed.
TEST_F(SharkAttackTest, TheGlovesDiveAndPunchTheShark) {
    // With only the snorkel done, the gloves are not the last card, so the scene returns to
    // begging and not to the outro.
    StartAtSea({StoryCard::BeachShark_UseSnorkel});
    AwaitCards();
    // Put off its normal value on purpose; otherwise the check for 1.0 at the end would pass even
    // if the scene never reset it.
    game::CharacterBlendAnimationManager::CharacterAnimator()->speed = 0.5f;
    const float boxing = PayAndAwait(timeline, Task(StoryCard::BeachShark_BoxingGloves),
                                     EventName::CharacterAnimationStart);
    auto& chapter = Chapter();
    EXPECT_TRUE(chapter._boxingGlovesL->activeSelf());
    EXPECT_FALSE(chapter._lifesaverDuck->activeSelf());
    EXPECT_TRUE(chapter._cameraUndersea->activeSelf());
    RunFor(1.0f);
    EXPECT_TRUE(SeaShown());
    EXPECT_TRUE(chapter._cameraUnderseaSideLook->activeSelf());
    // One second in, the player is about two units under the begging point. The half unit of slack
    // is for a dive still settling; after the scene the height must match to a thousandth.
    EXPECT_NEAR(chapter._player->position().y, chapter._pointBeg->position().y - 2.0f, 0.5f);
    EXPECT_LT(chapter._seaHandler._renderersOfSea[0]->material.color.a, 0.1f);
    ASSERT_TRUE(RunUntil([] { return !game::BegController::IsStoryOngoing(); }, 15.0f));
    // Offsets count from the boxing stance: 2.75 s until the punch, 1 s for the punch, 2 s for the
    // winning pose and 1 s to come up, which makes 6.75 s.
    EXPECT_TRUE(timeline.Matches(
        boxing, {{0.0f, EventName::CharacterAnimationStart, Carries(BeachShark_BoxIdle)},
                 {2.75f, EventName::CharacterAnimationStart, Carries(BeachShark_PunchShark)},
                 {3.75f, EventName::CharacterAnimationStart, Carries(BeachShark_WinPose1)},
                 {5.75f, EventName::CharacterAnimationStart, Carries(BeachShark_SwimUp)},
                 {6.75f, EventName::CharacterAnimationStart, Carries(BeachShark_SwimIdle)},
                 {6.85f, EventName::CharacterAnimationStart, Carries(LookCamera)}}));
    EXPECT_EQ(chapter._particlePunch->playCount(), 1);
    EXPECT_FALSE(SeaShown());
    EXPECT_FALSE(chapter._boxingGlovesL->activeSelf());
    EXPECT_TRUE(chapter._lifesaverDuck->activeSelf());
    EXPECT_NEAR(chapter._player->position().y, chapter._pointBeg->position().y, 1e-3f);
    // The agent left off and no movement event recorded are together the proof that the player did
    // not walk back.
    EXPECT_FALSE(chapter._player->gameObject().GetComponent<engine::NavMeshAgent>()->enabled());
    EXPECT_EQ(timeline.Count(EventName::CharacterMovement), 0);
    EXPECT_FLOAT_EQ(game::CharacterBlendAnimationManager::CharacterAnimator()->speed, 1.0f);
}

// The bat, the last card: the shark bites it and crushes it in its mouth.
TEST_F(SharkAttackTest, TheSharkCrushesTheBatInItsMouth) {
    // Three of the four cards are done, which makes the bat the last one.
    StartAtSea({StoryCard::BeachShark_UseSnorkel, StoryCard::BeachShark_BoxingGloves,
                StoryCard::BeachShark_ThrowMeat});
    AwaitCards();
    const float bat = PayAndAwait(timeline, Task(StoryCard::BeachShark_HitTheSharkUsingBat),
                                  EventName::CharacterAnimationStart);
    auto& mouth = TheShark()._baseballBatInsideMouth;
    // The attack begins at 2.75 s; 1.3 s later, at 4.05 s, the bat in the hand must already have
    // given way to the separate one in the mouth.
    RunFor(2.75f + 1.3f);
    EXPECT_FALSE(Chapter()._baseballBat->activeSelf());
    EXPECT_TRUE(mouth->gameObject().activeSelf());
    // This reaches 7.35 s, just past the return to the swimming idle at 7.3 s, by when the
    // crushing has to be complete: full weight on the blend shape and one burst of particles.
    RunFor(2.3f + 1.0f);
    EXPECT_EQ(mouth->GetBlendShapeWeight(0), 100.0f);
    EXPECT_EQ(TheShark()._batParticle->playCount(), 1);
    RunFor(3.0f);  // up again: the last card, so the outro follows
    EXPECT_FALSE(mouth->gameObject().activeSelf());
    EXPECT_TRUE(timeline.Matches(
        bat, {{0.0f, EventName::CharacterAnimationStart, Carries(BeachShark_BatIdle)},
              {2.75f, EventName::CharacterAnimationStart, Carries(BeachShark_BatAttack)},
              {7.3f, EventName::CharacterAnimationStart, Carries(BeachShark_SwimIdle)},
              {8.3f, EventName::CharacterAnimationStart, Carries(BeachShark_SwimUp)}}));
}

// The snorkel is saved with its card and back on the player after a restart mid-chapter.
TEST_F(SharkAttackTest, TheSnorkelIsSavedAndBackAfterARestart) {
    StartAtSea({StoryCard::BeachShark_BoxingGloves});
    AwaitCards();
    PayAndAwait(timeline, Task(StoryCard::BeachShark_UseSnorkel),
                EventName::CharacterAnimationStart);
    EXPECT_TRUE(Chapter()._cardHelperSnorkel._snorkel->activeSelf());
    // The default is 0, so a 1 can only come from the store.
    EXPECT_EQ(engine::PrefsStore::GetInt(kSnorkel, 0), 1);
    RunFor(3.0f);
    Restart();
    ASSERT_TRUE(PlayToLevelBegin(watch));
    EXPECT_TRUE(Chapter()._cardHelperSnorkel._snorkel->activeSelf());
    EXPECT_FALSE(game::BegController::IsStoryOngoing());

    // Stopped after the payment but before the snorkel's scene saved it: it is on all the same.
    Stop();
    // Erased while the chapter is stopped, so the next start meets a finished card without its
    // flag and has to derive the snorkel from the card.
    saved.Erase(kSnorkel);
    Start();
    ASSERT_TRUE(PlayToLevelBegin(watch));
    EXPECT_TRUE(Chapter()._cardHelperSnorkel._snorkel->activeSelf());
}

// The seabed under the player shows exactly while the character is unhappy enough: begging hard
// lowers the happiness under the mark, and the first frame above it hides the seabed again.
TEST_F(SharkAttackTest, ThePlayersSeabedFollowsTheHappiness) {
    StartAtSea({StoryCard::BeachShark_BoxingGloves});
    AwaitCards();
    auto* animator = game::CharacterBlendAnimationManager::CharacterAnimator();
    const auto& seabed = Chapter()._playerSeabed;
    bool shown = false;
    bool hiddenAgain = false;
    // Taps fall on every sixth of the first 450 frames, 75 in all; the other 450 frames are left
    // for the happiness to recover. The loop ends early on the first frame that hides the seabed
    // again.
    for (int frame = 0; frame < 900 && !hiddenAgain; ++frame) {
        const bool tapping = frame < 450 && frame % 6 == 0;
        // Pressed before the frame and released after it, so that the step sees the finger down.
        if (tapping) engine::Input::Press(0, bot::SceneView::BegSpot());
        Step();
        if (tapping) engine::Input::Release(0);
        // The comparison is strict, so exactly -0.15 still hides the seabed. It is read after the
        // step, to be compared with what that same frame did.
        const bool unhappy = animator->GetFloat("Happiness") < -0.15f;
        ASSERT_EQ(seabed->activeSelf(), unhappy) << "frame " << frame;
        shown = shown || unhappy;
        hiddenAgain = shown && !unhappy;
    }
    // Without these two the test could pass with a seabed hidden for all 900 frames, as the check
    // in the loop would hold throughout.
    EXPECT_TRUE(shown);
    EXPECT_TRUE(hiddenAgain);
}

// The sausage: the shark fetches it; "IT DIDN'T WORK!" unless it was the last card, after which
// the shark flees 30 units along +z, shrinking, and the outro holds the flag into the next level.
TEST_F(SharkAttackTest, TheSausageFoolsTheSharkOnlyAsTheLastCard) {
    for (const bool last : {false, true}) {
        SCOPED_TRACE(last);
        Stop();
        // Erased after the stop, so nothing the previous pass saved is left. The timeline is
        // cleared for the same reason: an old balloon would satisfy the AtFirst checks of the
        // second pass.
        saved.EraseAll();
        timeline.Clear();
        std::vector<StoryCard> done{StoryCard::BeachShark_BoxingGloves};
        if (last)
            done = {StoryCard::BeachShark_BoxingGloves, StoryCard::BeachShark_UseSnorkel,
                    StoryCard::BeachShark_HitTheSharkUsingBat};
        StartAtSea(done);
        AwaitCards();
        const float wave = PayAndAwait(timeline, Task(StoryCard::BeachShark_ThrowMeat),
                                       EventName::CharacterAnimationStart);
        auto& chapter = Chapter();
        EXPECT_TRUE(chapter._sausage->activeSelf());
        // Kept as a copy from before the throw; the flight at the end is measured from here.
        const glm::vec3 player = chapter._player->position();
        RunFor(1.0f);
        EXPECT_TRUE(timeline.Matches(
            wave - 0.5f, {{0.5f, EventName::CharacterAnimationStart, Carries(BeachShark_Wave)}}));
        RunFor(6.0f);
        EXPECT_TRUE(chapter._sausageTrail->enabled());
        EXPECT_EQ(chapter._sausage->transform().parent(), nullptr);
        // The lambda also moves the clock on by 6 s, and the checks below rely on that. Despite
        // its name the value is true when the line of failure was spoken, so it is the opposite of
        // last.
        const bool fooled = [&] {
            RunFor(6.0f);
            return timeline.AtFirst(EventName::ShowTalkingBalloon, Says("IT DIDN'T WORK!"))
                .has_value();
        }();
        EXPECT_TRUE(timeline.AtFirst(EventName::ShowTalkingBalloon, Says("THAT WAS CLOSE!")));
        EXPECT_EQ(fooled, !last);
        EXPECT_FALSE(chapter._sausage->activeSelf());
        // What follows is the outro, which only the pass with the last card reaches.
        if (!last) continue;
        ASSERT_EQ(timeline.Count(EventName::LevelEnd), 1);
        EXPECT_TRUE(game::BegController::IsStoryOngoing()) << "the outro holds the flag";
        RunFor(4.0f);
        const glm::vec3 fled = TheShark()._shark->position();
        EXPECT_NEAR(fled.z, player.z + 30.0f, 0.5f);
        EXPECT_LT(TheShark()._shark->localScale().x, 1e-3f);
        EXPECT_TRUE(timeline.AtFirst(EventName::ShowTalkingBalloon, Says("THANKS!")));
        EXPECT_TRUE(game::BegController::IsStoryOngoing());
        ASSERT_TRUE(
            RunUntil([] { return shell_tests::ActiveScene() == "Level15_BeachNight"; }, 15.0f));
        // By the time the next level is up the flag is gone. Stopping earlier in the outro is what
        // leaves behind the stale one that the fresh start has to clear.
        EXPECT_EQ(saved.Find(kSnorkel), nullptr);
    }
}

}  // namespace
