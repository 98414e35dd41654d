/*
 * Plays the beach night chapter inside the chapter fixture and checks what the scene shows, which
 * events fire and when, and what stays in the save. A test seeds the store and starts the level
 * with StartNight, runs on until begging begins, then pays for a card and follows its scene until
 * begging returns or the next level loads. PayAndAwait gives back the time of the awaited event,
 * and the timeline rows are offsets in seconds from that time. The store, the timeline and the
 * running chapter are shared by the helpers, so a test that plays two rounds has to reset them in
 * between.
 */
#include "content/chapters/beachnight/BeachNightScene.h"
#include "engine/animation/Animator.h"
#include "engine/core/EnumName.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/rendering/Light.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "engine/save/PrefsStore.h"
#include "engine/tween/TweenAnimation.h"
#include "game/chapters/beachnight/Story_Beach_Night.h"
#include "game/economy/BegController.h"
#include "game/framework/SaveKeys.h"
#include "game/story/CharacterAnimationSituation.h"
#include "game/story/CharacterBlendAnimationManager.h"
#include "tests/chapters/kit/ChapterFixture.h"

#include <array>

namespace {

using chapter_tests::Bought;
using chapter_tests::Says;
using chapter_tests::Task;
using chapter_tests::WalksTo;
using game::EventName;
using game::StoryCard;
using testing_support::Carries;
using testing_support::Timeline;
using Night = game::Story_Beach_Night;
using enum game::CharacterAnimationSituation;

constexpr int kLevel = 15;
// These are the cards whose bought flags must be gone after a fresh start and again after the last
// card. The guitar is not among them, because StartNight saves no flag for it.
constexpr std::array kHelperCards{StoryCard::BeachNight_ActivateBonfire,
                                  StoryCard::BeachNight_BuyChair,
                                  StoryCard::BeachNight_LightSkyLantern};

class BeachNightTest : public chapter_tests::ChapterFixture {
protected:
    // Looked up anew on each call. BegAgainWith stops the game and starts another, so the tests
    // that loop take their reference after it and not before.
    Night& Chapter() { return TheChapter<Night>(); }
    void StartNight(const std::vector<StoryCard>& done = {}) {
        // The flags go into the store before the chapter starts, so that it finds them when it
        // sets up the beach. The guitar gets no flag and reaches the chapter through the task list
        // alone, which holds all the done cards.
        for (StoryCard card : done)
            if (card != StoryCard::BeachNight_PlayGuitar) saved.Put(Bought(card), 1);
        StartChapter(kLevel, chapter_tests::Tasks(done));
    }
    // Begging, with the cards dealt.
    void AwaitCards() {
        ASSERT_TRUE(RunUntil([] { return !game::BegController::IsStoryOngoing(); }, 15.0f));
        RunFor(1.0f);
    }
    // A new game begging at the night, with the chairs bought or the guitar played.
    void BegAgainWith(bool chairs) {
        Stop();
        // Erased after the stop and before the new start, so that a chair or bonfire flag from the
        // previous round cannot turn the next one into a resumed beach. Clearing the timeline
        // likewise keeps the earlier round's events out of the counts and searches.
        saved.EraseAll();
        timeline.Clear();
        // Both rounds start with one card done, so they differ in which one it is. With chairs
        // false the done card is the guitar and no bought flag is saved at all.
        StartNight(chairs ? std::vector{StoryCard::BeachNight_BuyChair}
                          : std::vector{StoryCard::BeachNight_PlayGuitar});
        AwaitCards();
    }
    // Begging shows as "no story ongoing", which also holds before a card's scene has started. The
    // callers therefore wait for an event of the scene, or run a second into it, before they call
    // this.
    bool RunUntilBegging(float timeout) {
        return RunUntil([] { return !game::BegController::IsStoryOngoing(); }, timeout);
    }
    // The animator comes from the landlady helper, while the tests read her position and
    // visibility from the chapter's own _landlady transform.
    const engine::Animator& Landlady() { return *Chapter()._landladyHelper->_animLandladyGirl; }
    // During a crossfade the animator still reports the old state as current and the wanted one as
    // next, so either counts as playing. Without the second check a test that looks just after a
    // state change would depend on the blend length.
    static bool Plays(const engine::Animator& animator, const std::string& state) {
        return animator.GetCurrentStateName() == state ||
               animator.GetNextAnimatorStateInfo(0).name == state;
    }
    float Distance(const engine::Ref<engine::Transform>& a, glm::vec3 b) {
        return glm::distance(a->position(), b);
    }

    // A row or a count means something only for the events named here. A test that expects no
    // UIFade, for example, would pass for the wrong reason if UIFade were taken off the list.
    Timeline timeline{{EventName::CharacterAnimationStart, EventName::ShowTalkingBalloon,
                       EventName::HideTalkingBalloon, EventName::UIFade, EventName::FaceEmoteChange,
                       EventName::CharacterMovement, EventName::LevelEnd}};
};

// A fresh night forgets the three flags, shows no chairs, fire or lanterns, and the intro shot
// hands over to the begging shot before the player's line.
TEST_F(BeachNightTest, FreshTheIntroShowsTheEmptyBeachThenBegs) {
    // Saved by hand and then followed by a start with no done cards, so the lookups below prove
    // that the chapter itself removed the flags.
    for (StoryCard card : kHelperCards) saved.Put(Bought(card), 1);
    StartNight();
    auto& chapter = Chapter();
    for (StoryCard card : kHelperCards) EXPECT_EQ(saved.Find(Bought(card)), nullptr) << Task(card);
    EXPECT_TRUE(chapter._cameraIntro->activeSelf());
    EXPECT_FALSE(chapter._cardHelperChairs._leftChair->gameObject().activeSelf());
    EXPECT_FALSE(chapter._cardHelperCampfire._fire->activeSelf());
    EXPECT_FALSE(chapter._cardHelperSkyLantern._playersLantern->gameObject().activeSelf());
    EXPECT_FALSE(chapter._ufo._ufo->activeSelf());
    EXPECT_FALSE(chapter._guitar->activeSelf());
    EXPECT_FALSE(chapter._chairNavMeshObstacles[0]->activeSelf());
    EXPECT_EQ(chapter._ufo._ufoBeamAnimations.size(), 2u);
    // A quarter of a second is enough for the change of camera, yet the story is still ongoing:
    // the begging shot comes first and begging itself follows about three seconds later.
    RunFor(0.25f);
    EXPECT_TRUE(chapter._cameraIdle->activeSelf());
    EXPECT_TRUE(game::BegController::IsStoryOngoing());
    ASSERT_TRUE(RunUntil([] { return game::StoryBase::IsCinematicEntryPassed(); }, 10.0f));
    // The four rows share the offset 3.2, so the face, the line, the pose and the walk to the
    // begging spot are expected at the same moment after the start.
    EXPECT_TRUE(timeline.Matches(
        begun, {{3.2f, EventName::FaceEmoteChange, Carries(game::FaceActivity::ConfusedMiddle)},
                {3.2f, EventName::ShowTalkingBalloon, Says("YOU AND THE BEACH, A PERFECT NIGHT!")},
                {3.2f, EventName::CharacterAnimationStart, Carries(SadIdle)},
                {3.2f, EventName::CharacterMovement, WalksTo(*chapter._pointBeg)}}));
    EXPECT_FALSE(game::BegController::IsStoryOngoing());
}

// Resumed, the chairs and the fire stand and the landlady sits on the left chair; the lanterns
// flew away and are not shown again.
TEST_F(BeachNightTest, ResumedTheChairsAndTheFireStandAndTheLandladySits) {
    StartNight({StoryCard::BeachNight_BuyChair, StoryCard::BeachNight_ActivateBonfire,
                StoryCard::BeachNight_LightSkyLantern});
    auto& chapter = Chapter();
    EXPECT_FALSE(game::BegController::IsStoryOngoing());
    EXPECT_TRUE(chapter._cardHelperChairs._rightChair->gameObject().activeSelf());
    EXPECT_TRUE(chapter._cardHelperCampfire._fire->activeSelf());
    // The fire stands but its light is off, since the light belongs to the flash played when the
    // bonfire is bought and not to the burning fire.
    EXPECT_FALSE(chapter._cardHelperCampfire._campfireLight->gameObject().activeSelf());
    EXPECT_FALSE(chapter._cardHelperSkyLantern._environmentLantern->gameObject().activeSelf());
    // Checked right after the start with a tiny tolerance, so she has to be placed on the chair at
    // once and has no time to walk there.
    EXPECT_LT(Distance(chapter._landlady, chapter._cardHelperChairs.PointLeftChairSit()), 1e-4f);
    RunFor(0.5f);
    EXPECT_TRUE(Plays(Landlady(), "animBeachNight_Girl_Sitting"));
    // Resuming sets up the results of the cards without repeating the lines spoken when they were
    // bought.
    EXPECT_EQ(timeline.Count(EventName::ShowTalkingBalloon), 0);
}

// The guitar: the campfire circle fills, the player plays for five seconds and is praised.
TEST_F(BeachNightTest, TheGuitarPlaysToTheCampfireCircle) {
    StartNight({StoryCard::BeachNight_BuyChair});
    AwaitCards();
    // The time of the face change is the zero point of the rows below, so the praise at 5.0 means
    // five seconds after the playing began.
    const float card =
        PayAndAwait(timeline, Task(StoryCard::BeachNight_PlayGuitar), EventName::FaceEmoteChange);
    auto& chapter = Chapter();
    EXPECT_TRUE(chapter._staticCampfireSittingPeople->activeSelf());
    EXPECT_TRUE(chapter._cameraCampfire->activeSelf());
    EXPECT_TRUE(chapter._guitar->activeSelf());
    EXPECT_TRUE(chapter._particlesMusicalNotes->isPlaying());
    ASSERT_TRUE(RunUntilBegging(15.0f));
    RunFor(1.0f);
    EXPECT_TRUE(timeline.Matches(
        card, {{0.0f, EventName::FaceEmoteChange, Carries(game::FaceActivity::ConfusedHard)},
               {0.0f, EventName::CharacterAnimationStart, Carries(BeachNight_PlayGuitar)},
               {5.0f, EventName::ShowTalkingBalloon, Says("YOU PLAYED GREAT!")},
               {5.0f, EventName::CharacterAnimationStart, Carries(SadIdle)}}));
    EXPECT_FALSE(chapter._guitar->activeSelf());
    EXPECT_FALSE(chapter._staticCampfireSittingPeople->activeSelf());
    EXPECT_TRUE(chapter._cameraIdle->activeSelf());
}

// The bonfire: a flash of light and the fire; before the chairs the landlady fist-bumps, after
// them she warms her hands and sits down again.
TEST_F(BeachNightTest, TheBonfireWarmsASeatedLandladyAndOtherwiseSheFistBumps) {
    // The two rounds run in one test because the fire, the flash and the player's part are the
    // same. The chairs decide what the landlady does.
    for (const bool chairs : {false, true}) {
        SCOPED_TRACE(chairs);
        BegAgainWith(chairs);
        const float warm = PayAndAwait(timeline, Task(StoryCard::BeachNight_ActivateBonfire),
                                       EventName::FaceEmoteChange, 8.0f);
        auto& chapter = Chapter();
        EXPECT_TRUE(chapter._cardHelperCampfire._fire->activeSelf());
        const auto& light = chapter._cardHelperCampfire._campfireLight;
        EXPECT_TRUE(light->gameObject().activeSelf()) << "the flash";
        // The flash is seen from both ends: brighter than 1 when the scene begins, then at zero
        // and switched off half a second later.
        EXPECT_GT(light->intensity, 1.0f);
        RunFor(0.5f);
        EXPECT_FALSE(light->gameObject().activeSelf()) << "the flash is over";
        EXPECT_EQ(light->intensity, 0.0f);
        EXPECT_TRUE(Plays(Landlady(), chairs ? "animBeachNight_Girl_Warming" : "FistBump"));
        ASSERT_TRUE(RunUntilBegging(10.0f));
        EXPECT_TRUE(timeline.Matches(
            warm,
            {{0.0f, EventName::CharacterAnimationStart, Carries(BeachNight_Warming)},
             {0.0f, EventName::ShowTalkingBalloon, Says("THE WEATHER HAS WARMED UP, THANK YOU!")},
             {2.0f, EventName::CharacterAnimationStart, Carries(SadIdle)}}));
        // Compares two truth values, so it also fails when she sits although no chairs were
        // bought.
        EXPECT_EQ(Plays(Landlady(), "animBeachNight_Girl_Sitting"), chairs);
    }
}

// A card that ends far from the begging spot (the dock) fades and re-poses both first: the
// landlady on her chair when the chairs are bought, else beside the player. Both lantern lines
// are said, the landlady's first.
TEST_F(BeachNightTest, TheLanternOnTheDockEndsWithAFadeBackToTheBeach) {
    for (const bool chairs : {false, true}) {
        SCOPED_TRACE(chairs);
        BegAgainWith(chairs);
        // The lantern's card comes once the first three are done: its scene is asked for directly.
        timeline.Clear();
        // Raising the event directly skips the payment, so there is no returned time to measure
        // from. That is why the landlady's line is looked up in the timeline further down.
        game::Events::InvokeEvent(EventName::StoryCardBought,
                                  StoryCard::BeachNight_LightSkyLantern);
        auto& chapter = Chapter();
        RunFor(1.0f);
        EXPECT_TRUE(chapter._cameraDock->activeSelf());
        EXPECT_LT(Distance(chapter._player, chapter._pointLanternPlayer->position()), 1e-4f);
        EXPECT_LT(Distance(chapter._landlady, chapter._pointLanternLover->position()), 1e-4f);
        ASSERT_TRUE(RunUntilBegging(20.0f));
        // Her line is the zero point: the player answers at 1.0, the fade starts at 3.0 and the
        // player's begging pose comes half a second into it, at 3.5.
        const float landlady =
            *timeline.AtFirst(EventName::ShowTalkingBalloon, Says("BREATHTAKING!"));
        EXPECT_TRUE(timeline.Matches(
            landlady, {{0.0f, EventName::ShowTalkingBalloon, Says("BREATHTAKING!")},
                       {1.0f, EventName::ShowTalkingBalloon, Says("I'M AMAZED!")},
                       {3.0f, EventName::UIFade, Carries(1.0f)},
                       {3.5f, EventName::CharacterAnimationStart, Carries(SadIdle)}}));
        // Without chairs she is expected one unit along negative x from beginPosition. She is held
        // to a thousandth of a unit, while the player may be up to 0.3 away from the begging spot.
        const glm::vec3 expected =
            chairs ? chapter._cardHelperChairs.PointLeftChairSit()
                   : chapter.beginPosition->position() + glm::vec3(-1.0f, 0.0f, 0.0f);
        EXPECT_LT(Distance(chapter._landlady, expected), 1e-3f);
        EXPECT_LT(Distance(chapter._player, chapter._pointBeg->position()), 0.3f);
    }
}

// Within five units of the begging spot the player just walks back from the chairs.
TEST_F(BeachNightTest, TheChairsSeatBothAndThePlayerWalksBackWithoutAFade) {
    // The guitar stands as the done card so that the chairs are still to be bought.
    StartNight({StoryCard::BeachNight_PlayGuitar});
    AwaitCards();
    PayAndAwait(timeline, Task(StoryCard::BeachNight_BuyChair), EventName::CharacterMovement);
    auto& chapter = Chapter();
    EXPECT_TRUE(chapter._cardHelperChairs._leftChair->gameObject().activeSelf());
    ASSERT_TRUE(RunUntilBegging(20.0f));
    EXPECT_TRUE(timeline.AtFirst(EventName::ShowTalkingBalloon, Says("SO COMFORTABLE!")));
    // This is what tells the walk back from the way the dock scene ends, where a fade is expected
    // before begging returns.
    EXPECT_EQ(timeline.Count(EventName::UIFade), 0);
    EXPECT_LT(Distance(chapter._landlady, chapter._cardHelperChairs.PointLeftChairSit()), 0.3f);
    EXPECT_TRUE(Plays(Landlady(), "animBeachNight_Girl_Sitting"));
}

// The value 5 is cast to the enum to reach the branch for a position Transport does not know. The
// position is copied beforehand and compared exactly, so even a small move of the player fails the
// test.
TEST_F(BeachNightTest, AnUnknownTransportOnlyWarns) {
    StartNight({StoryCard::BeachNight_PlayGuitar});
    const glm::vec3 at = Chapter()._player->position();
    Chapter().Transport(static_cast<Night::PositionType>(5), true, true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Implement new transport type"));
    EXPECT_EQ(Chapter()._player->position(), at);
}

// The last card: a kiss on the dock in slow motion until the camera has pulled back, then the
// saucer beams up the player and the landlady, the flags go and the next level loads.
TEST_F(BeachNightTest, TheLastCardEndsWithAKissAndTheSaucerBeamsBothUp) {
    // With the other three cards done the lantern is the last one, and its scene runs into the
    // ending instead of going back to begging as in the dock test.
    StartNight({StoryCard::BeachNight_PlayGuitar, StoryCard::BeachNight_ActivateBonfire,
                StoryCard::BeachNight_BuyChair});
    AwaitCards();
    PayAndAwait(timeline, Task(StoryCard::BeachNight_LightSkyLantern), EventName::UIFade);
    ASSERT_TRUE(RunUntil([&] { return timeline.Count(EventName::LevelEnd) > 0; }, 5.0f));
    auto& chapter = Chapter();
    ASSERT_TRUE(RunUntil([&] { return chapter._cameraDockKissing->activeSelf(); }, 30.0f));
    EXPECT_GE(timeline.Count(EventName::HideTalkingBalloon), 2);
    EXPECT_TRUE(game::BegController::IsStoryOngoing());
    auto* player = game::CharacterBlendAnimationManager::CharacterAnimator();
    // The slow motion is read from the animators' speed. Half speed serves as the dividing line
    // for the player, both when it sets in and when it ends, while the landlady's speed is checked
    // as exactly 0.1.
    ASSERT_TRUE(RunUntil([&] { return player->speed < 0.5f; }, 5.0f));
    EXPECT_FLOAT_EQ(Landlady().speed, 0.1f);
    // Start of the slow stretch. The terms added up below make 8 seconds, so normal speed has to
    // return between 7.9 and 8.1 seconds from here.
    const float slow = engine::Time::time();
    ASSERT_TRUE(RunUntil([&] { return chapter._ufo._ufoBeam->activeSelf(); }, 3.0f));
    RunFor(1.2f);
    EXPECT_TRUE(chapter._ufo._ufoBeamAnimations[0]->IsPlaying());
    ASSERT_TRUE(RunUntil([&] { return player->speed > 0.5f; }, 10.0f));
    // The saucer arrives after 1 s, the camera waits 1 s and moves for 5 s.
    EXPECT_NEAR(engine::Time::time() - slow, 1.0f + 1.0f + 1.0f + 5.0f, 0.1f);
    EXPECT_NEAR(chapter._cameraDockKissing->transform().position().z, 13.0f, 1e-3f);
    // Vanishing is seen as the game object going inactive. The player is awaited first, and by
    // then the first beam animation must have stopped.
    ASSERT_TRUE(RunUntil([&] { return !chapter._player->gameObject().activeSelf(); }, 20.0f));
    EXPECT_FALSE(chapter._ufo._ufoBeamAnimations[0]->IsPlaying());
    ASSERT_TRUE(RunUntil([&] { return !chapter._landlady->gameObject().activeSelf(); }, 15.0f));
    ASSERT_TRUE(RunUntil([] { return shell_tests::ActiveScene() == "Level16_SpaceOne"; }, 10.0f));
    // The flags are looked up after the next level has loaded, so the ending must have removed
    // them and a later visit would find an untouched beach.
    for (StoryCard card : kHelperCards) EXPECT_EQ(saved.Find(Bought(card)), nullptr) << Task(card);
}

}  // namespace
