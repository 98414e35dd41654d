/*
 * Plays the street fight chapter in its scene and checks who stands where, who says what, and
 * when. A saved attack count decides whose turn it is and survives restarts, so tests seed it,
 * start the chapter with a card already done to skip the intro, call a card's activity and follow
 * the events. The timeline records those events, and expectations are offsets in seconds from a
 * chosen origin. The intro and the outro are played through as well, the outro up to the next
 * chapter's scene.
 */
#include "content/chapters/fight/StreetFightScene.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/save/PrefsStore.h"
#include "game/chapters/fight/Gangster.h"
#include "game/chapters/fight/StoryFightCharacter.h"
#include "game/chapters/fight/Story_Fight.h"
#include "game/economy/BegController.h"
#include "game/shell/MetaHouseFlow.h"
#include "game/story/CharacterAnimationSituation.h"
#include "game/story/CharacterMovementParameters.h"
#include "game/story/CustomAnimationState.h"
#include "game/story/StoryActivities.h"
#include "tests/chapters/kit/ChapterFixture.h"

#include <optional>

namespace {

using chapter_tests::Says;
using chapter_tests::WalksTo;
using game::CustomAnimationState;
using game::EventName;
using game::StoryCard;
using testing_support::Carries;
using testing_support::Timeline;
using enum game::CharacterAnimationSituation;

constexpr int kLevel = 10;
// Key of the saved number of attacks. Counts 0, 1 and 2 make the gangster with that index the
// target; at 3 and 4 it is index 3, the big one.
constexpr const char* kCount = "StoryFight_NumAttack";

class StreetFightTest : public chapter_tests::ChapterFixture {
protected:
    game::Story_Fight& Chapter() { return TheChapter<game::Story_Fight>(); }
    game::StoryFightCharacter& Fight() { return TheChapter<game::StoryFightCharacter>(); }
    game::Gangster& Gang(std::size_t i) { return *Fight().gangsters[i]; }
    engine::Transform& Player() { return engine::FindWithTag("Player")->transform(); }
    engine::Transform& Named(const char* name) {
        return engine::GameObject::Find(name)->transform();
    }
    // Resumed with a card done (so no intro) and this many attacks saved.
    void Resume(int count, const std::vector<std::string>& done = {"Fight_ThrowChicken"}) {
        saved.Put(kCount, count);
        StartChapter(kLevel, done);
        // Lets the opening, with its taunt, go by before the timeline is emptied, so a test sees
        // the events from its own card on; begun is the zero point for its offsets.
        RunFor(0.5f);
        timeline.Clear();
        begun = engine::Time::time();
    }
    // The card's activity, as a paid card calls it.
    void Buy(StoryCard card) {
        // The activity is entered directly, so no payment or shown card is involved. FAIL returns
        // from this helper alone and the calling test carries on, which is also why the helper
        // must return void.
        for (auto* activity : engine::FindObjectsOfType<game::FightActivity>(true))
            if (activity->_cardType == card) {
                activity->OnEnter(true, 0.0f);
                return;
            }
        FAIL() << "no activity for the card";
    }
    // Seconds after the origin until the gangster's stars come on; none within the limit.
    std::optional<float> StunnedAfter(game::Gangster& gangster, float limit) {
        if (!RunUntil([&] { return gangster.stunParticle->isPlaying(); }, limit))
            return std::nullopt;
        return Since();
    }

    Timeline timeline{{EventName::CharacterAnimationStart, EventName::FaceEmoteChange,
                       EventName::ShowTalkingBalloon, EventName::CharacterMovement,
                       EventName::CustomAnimatorState, EventName::UIFade, EventName::LevelEnd}};
};

TEST_F(StreetFightTest, TheIntroShowsTheGangThreateningTheLandladyThenFacingTheCharacter) {
    saved.Put(kCount, 4);  // left by an earlier play
    StartChapter(kLevel);
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(engine::PrefsStore::GetInt(kCount, -1), 0) << "the intro starts the fight over";
    Step(2);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_LT(glm::distance(Gang(i).transform().position(),
                                Named(game::Story_Fight::kThreatPoints[i].data()).position()),
                  1e-4f);
    ASSERT_TRUE(RunUntil([] { return game::StoryBase::IsCinematicEntryPassed(); }, 30.0f));
    // The plea is the origin, so the offsets hold however long the opening before it takes.
    const float plea = *timeline.AtFirst(EventName::ShowTalkingBalloon, Says("PLEASE SAVE ME!"));
    EXPECT_TRUE(timeline.Matches(
        plea, {{0.0f, EventName::ShowTalkingBalloon, Says("PLEASE SAVE ME!")},
               {4.0f, EventName::ShowTalkingBalloon, Says("ARE YOU LOOKIN' AT ME?")},
               {7.5f, EventName::CharacterMovement, WalksTo(*Chapter().fightWaitTarget)},
               {8.0f, EventName::ShowTalkingBalloon, Says("I'M GOING TO BEAT YOU!")}}));
    EXPECT_EQ(
        Chapter().cinematicEntryCam->gameObject().GetComponent<engine::VirtualCamera>()->priority,
        0);
    EXPECT_NEAR(Chapter().cinematicEntryCam->position().y, 4.0f, 1e-4f);
    // The entry can be passed while the story is still ongoing; the position and the last
    // animation are read once the story has ended, when the character has arrived.
    ASSERT_TRUE(RunUntil([] { return !game::BegController::IsStoryOngoing(); }, 10.0f));
    EXPECT_EQ(
        timeline.Payloads<game::CharacterAnimationSituation>(EventName::CharacterAnimationStart)
            .back(),
        LookCamera);
    EXPECT_LT(glm::distance(Player().position(), Chapter().fightWaitTarget->position()), 0.3f);
    RunFor(5.0f);  // the gang's walk at a unit a second
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_LT(glm::distance(Gang(i).transform().position(),
                                Named(game::Story_Fight::kIdlePoints[i].data()).position()),
                  1e-3f);
}

TEST_F(StreetFightTest, ARestartShowsTheGangstersNotYetAttackedAndTheGangsterTauntsOnce) {
    struct Case {
        int count;
        std::array<bool, 3> standing;
        bool bigInTheMiddle;
    };
    // With one attack saved the first gangster is gone and the other two stand; with three, all of
    // them are gone and the big one has taken the middle with his camera on.
    for (const Case& c :
         {Case{1, {false, true, true}, false}, Case{3, {false, false, false}, true}}) {
        SCOPED_TRACE(c.count);
        saved.Put(kCount, c.count);
        StartChapter(kLevel, {"Fight_ThrowChicken"});
        Step();
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(Gang(i).gameObject().activeSelf(), c.standing[i]);
        const bool middle =
            glm::distance(Gang(3).transform().position(),
                          Named(game::StoryFightCharacter::kMiddlePoint).position()) < 1e-4f;
        EXPECT_EQ(middle, c.bigInTheMiddle);
        EXPECT_EQ(Fight().bigGangsterCamera->activeSelf(), c.bigInTheMiddle);
        EXPECT_FALSE(Chapter().cinematicEntryCam->gameObject().activeSelf());
        EXPECT_FALSE(game::BegController::IsStoryOngoing());
        EXPECT_LT(glm::distance(Player().position(), Chapter().fightWaitTarget->position()), 1e-4f);
        EXPECT_EQ(chapter_tests::Lines(timeline, game::TalkingOwner::Gangster),
                  std::vector<std::string>{"I'M GOING TO BEAT YOU!"});
        // The intro was skipped rather than played, so its flag stays unset.
        EXPECT_FALSE(game::StoryBase::IsCinematicEntryPassed());
        timeline.Clear();
        Stop();
    }
}

// Each move against its target: when the target is hit, and how it takes it.
TEST_F(StreetFightTest, EachMoveHitsTheGangsterWhoseTurnItIs) {
    // Kicks land three frames later than their round figure: at 60 frames a second 3/60 is 0.05 s,
    // so the hurricane kick hits at 2.05 s and the flying kick at 2.9 s.
    const float frames = 3.0f / 60.0f;
    struct Case {
        StoryCard card;
        int count;  // attacks before this one
        std::size_t target;
        float hitAt;
        const char* mock;  // the big gangster's line, none when beaten
        float mockDelay;
    };
    // The count, not the card, picks the target, which is why the same card appears with different
    // ones. At 3 the big gangster takes the hit, mocks and stays; at 4 a hit makes him run off.
    // Boomerangs at 3 and 4 behave differently and have their own tests.
    const std::vector<Case> cases{
        {StoryCard::Fight_ThrowChicken, 0, 0, 1.75f, nullptr, 0.0f},
        {StoryCard::Fight_ThrowCone, 1, 1, 1.9f, nullptr, 0.0f},
        {StoryCard::Fight_HurricaneKick, 2, 2, 2.0f + frames, nullptr, 0.0f},
        {StoryCard::Fight_FlyingKick, 0, 0, 2.85f + frames, nullptr, 0.0f},
        {StoryCard::Fight_ThrowTrash, 1, 1, 1.75f, nullptr, 0.0f},
        {StoryCard::Fight_ThrowBoomerang, 2, 2, 1.2f, nullptr, 0.0f},
        {StoryCard::Fight_ThrowChicken, 3, 3, 1.75f, "YOU'RE WEAK!", 0.0f},
        {StoryCard::Fight_ThrowCone, 3, 3, 1.9f, "YOU CAN'T BEAT ME!", 1.0f},
        {StoryCard::Fight_ThrowTrash, 3, 3, 1.75f, "THAT'S A TOUGH ONE!", 1.0f},
        {StoryCard::Fight_FlyingKick, 4, 3, 2.85f + frames, nullptr, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << engine::EnumName(c.card) << " after " << c.count);
        Resume(c.count);
        game::Gangster& target = Gang(c.target);
        ASSERT_TRUE(target.gameObject().activeSelf());
        Buy(c.card);
        // Counted as soon as the card is entered, well before the hit lands.
        EXPECT_EQ(engine::PrefsStore::GetInt(kCount, -1), c.count + 1);
        const std::optional<float> hit = StunnedAfter(target, 4.0f);
        ASSERT_TRUE(hit.has_value());
        // One and a half frames of slack, 0.025 s, because a hit is noticed at a frame and not
        // between two.
        EXPECT_NEAR(*hit, c.hitAt, 1.5f / 60.0f);
        if (c.mock) {
            const auto said =
                timeline.Payloads<game::TalkBalloonParameters>(EventName::ShowTalkingBalloon);
            ASSERT_FALSE(said.empty());
            EXPECT_EQ(said.back().message, c.mock);
            EXPECT_EQ(said.back().delay, c.mockDelay);
            RunFor(5.0f);
            EXPECT_TRUE(target.gameObject().activeSelf()) << "the big one stands";
        } else {
            EXPECT_TRUE(chapter_tests::Lines(timeline, game::TalkingOwner::Gangster).empty());
            RunFor(12.0f);  // across the street at 2 units a second
            EXPECT_FALSE(target.gameObject().activeSelf()) << "ran off";
        }
        // The third attack removes the last of the smaller gangsters; the 12 s above also cover
        // the big one's walk to the middle.
        if (c.count == 2) {
            EXPECT_LT(glm::distance(Gang(3).transform().position(),
                                    Named(game::StoryFightCharacter::kMiddlePoint).position()),
                      1e-3f)
                << "the big one comes forward";
        }
        Stop();
    }
}

TEST_F(StreetFightTest, KicksTakeTheCharacterToTheirSpotAndEveryMoveBringsThemBack) {
    Resume(0);
    Buy(StoryCard::Fight_HurricaneKick);
    EXPECT_TRUE(game::BegController::IsStoryOngoing());
    ASSERT_TRUE(RunUntil([] { return !game::BegController::IsStoryOngoing(); }, 10.0f));
    // The hurricane kick starts together with the move to its spot, and the walk back follows 3.5
    // s after the card, as it does for the flying kick below.
    EXPECT_TRUE(timeline.Matches(
        begun,
        {{0.0f, EventName::CustomAnimatorState, Carries(CustomAnimationState::HurricaneKick)},
         {0.0f, EventName::CharacterMovement, WalksTo(*Chapter().fightPosition2)},
         {3.5f, EventName::CharacterMovement, WalksTo(*Chapter().fightWaitTarget)}}));
    // A pause between the kicks, then a fresh timeline and origin, so the second kick's offsets
    // start at 0 and the first kick's walks are not matched.
    RunFor(1.0f);
    timeline.Clear();
    begun = engine::Time::time();
    Buy(StoryCard::Fight_FlyingKick);
    ASSERT_TRUE(RunUntil([] { return !game::BegController::IsStoryOngoing(); }, 10.0f));
    EXPECT_TRUE(timeline.Matches(
        begun, {{0.0f, EventName::CharacterMovement, WalksTo(*Chapter().fightPosition)},
                {3.5f, EventName::CharacterMovement, WalksTo(*Chapter().fightWaitTarget)}}));
    EXPECT_EQ(
        timeline.Payloads<game::CharacterAnimationSituation>(EventName::CharacterAnimationStart)
            .back(),
        LookCamera);
}

TEST_F(StreetFightTest, TheBoomerangComesBackAtTheCharacterAndOnlyTheLatestReturnWalksThemBack) {
    Resume(3);
    Buy(StoryCard::Fight_ThrowBoomerang);
    RunFor(10.0f);
    // The card alone would walk the character back at 3.5 s. The boomerang hits them at 2.94 s,
    // which starts a new 3.5 s wait, so the walk comes at 6.44 s; the 10 s run covers both
    // moments.
    EXPECT_TRUE(timeline.Matches(
        begun,
        {{0.0f, EventName::CustomAnimatorState, Carries(CustomAnimationState::ThrowBoomerang)},
         {2.94f, EventName::CustomAnimatorState, Carries(CustomAnimationState::GetHit)},
         {2.94f, EventName::ShowTalkingBalloon, Says("HAHA! YOU HIT YOURSELF")},
         {6.44f, EventName::CharacterMovement, WalksTo(*Chapter().fightWaitTarget)}}));
    EXPECT_EQ(timeline.Count(EventName::CharacterMovement), 1) << "the card's own return was stale";
    EXPECT_TRUE(Gang(3).gameObject().activeSelf());
    EXPECT_FALSE(Fight().boomerang->activeSelf());
}

TEST_F(StreetFightTest, AFifthBoomerangHitsTheBigGangsterStraightOnTheHead) {
    Resume(4);
    Buy(StoryCard::Fight_ThrowBoomerang);
    // Just past 1.2 s, the time at which a thrown boomerang reaches a gangster.
    RunFor(1.2f + 0.05f);
    EXPECT_FALSE(Gang(3).stunParticle->isPlaying()) << "no stun";
    EXPECT_EQ(timeline.Count(EventName::CustomAnimatorState), 1) << "no hit on the character";
    RunFor(1.0f + 7.0f);  // leaves after a second, across the street at 2 units a second
    EXPECT_FALSE(Gang(3).gameObject().activeSelf());
}

TEST_F(StreetFightTest, AnyBoughtCardCountsAsAnAttack) {
    Resume(1);
    // The event is raised by itself, with no move played, and that is enough to take the count
    // from 1 to 2.
    game::Events::InvokeEvent(EventName::StoryCardBought, StoryCard::Limo_BuyDrinks);
    EXPECT_EQ(engine::PrefsStore::GetInt(kCount, -1), 2);
    EXPECT_TRUE(timeline.Matches(
        begun, {{0.0f, EventName::CharacterAnimationStart, Carries(LookLeft)},
                {0.0f, EventName::FaceEmoteChange, Carries(game::FaceActivity::HappySoft)}}));
}

TEST_F(StreetFightTest, TheLastMoveEndsTheFightAndTheLandladyTakesTheCharacterHome) {
    // Four attacks and four cards done leave the flying kick as the last card and the big gangster
    // as its target.
    saved.Put(kCount, 4);
    StartChapter(kLevel, {"Fight_ThrowChicken", "Fight_ThrowCone", "Fight_ThrowTrash",
                          "Fight_HurricaneKick"});
    RunFor(1.0f);
    timeline.Clear();
    begun = engine::Time::time();
    ASSERT_TRUE(PayShownCard("Fight_FlyingKick"));
    ASSERT_TRUE(RunUntil([&] { return timeline.Count(EventName::UIFade) > 0; }, 40.0f));
    EXPECT_EQ(timeline.Count(EventName::LevelEnd), 1);
    const float move = *timeline.AtFirst(EventName::CustomAnimatorState,
                                         Carries(CustomAnimationState::FlyingKick));
    // Equal times, with no tolerance: the level ends when the move starts, not when the outro is
    // over.
    EXPECT_EQ(timeline.At(EventName::LevelEnd), move) << "the move completes the chapter";
    // The outro waits for the character to be back from the move.
    const float back =
        *timeline.AtFirst(EventName::CharacterMovement, WalksTo(*Chapter().fightWaitTarget));
    EXPECT_NEAR(back - move, 3.5f, 1.0f / 60.0f);
    const float happy = *timeline.AtFirst(EventName::CharacterAnimationStart, Carries(HappyIdle));
    EXPECT_GT(happy, back);
    // This line is said at the same moment as the thanks and serves as the origin for the rest of
    // the conversation.
    const float welcome =
        *timeline.AtFirst(EventName::ShowTalkingBalloon, Says("YOU ARE WELCOME!"));
    EXPECT_TRUE(timeline.Matches(
        welcome, {{0.0f, EventName::ShowTalkingBalloon, Says("THANKS!")},
                  {2.5f, EventName::ShowTalkingBalloon, Says("SHOULD WE GO TO MY PLACE?")},
                  {2.5f, EventName::ShowTalkingBalloon, Says("I WOULD LOVE TO!")},
                  {5.5f, EventName::ShowTalkingBalloon, Says("YESS!")},
                  {5.5f, EventName::CharacterAnimationStart, Carries(SuccesJump)},
                  {7.0f, EventName::CharacterMovement, WalksTo(*Chapter().endPosition)},
                  {8.5f, EventName::UIFade, Carries(game::Story_Fight::kFadeTime)}}));
    ASSERT_TRUE(RunUntil([] { return shell_tests::ActiveScene() == "Level11_Limousine"; }, 5.0f));
    EXPECT_FALSE(game::MetaHouseFlow::IsInMetaHouse());
    EXPECT_EQ(engine::PrefsStore::GetInt(kCount, -1), 0) << "the next cycle meets the whole gang";
    // Checked again after the scene change: the outro must not end the level a second time.
    EXPECT_EQ(timeline.Count(EventName::LevelEnd), 1);
}

TEST_F(StreetFightTest, TheMysteriousManAppearsAfterFifteenSecondsAndReadsHisPaper) {
    Resume(1);
    auto* man = engine::FindObjectOfType<game::MysteriousManController>();
    ASSERT_NE(man, nullptr);
    // He is in the scene from the start but scaled to nothing.
    EXPECT_EQ(man->transform().localScale(), glm::vec3(0.0f));
    RunFor(15.0f + 4.0f);
    EXPECT_NEAR(man->transform().localScale().x, 1.0f, 1e-4f);
}

}  // namespace
