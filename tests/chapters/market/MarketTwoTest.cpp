/*
 * Plays the second market chapter in its real scene and checks the clothes, the fireworks and the
 * cart escape against the chapter's objects, the save and a recorded list of events. A test names
 * the cards already done, starts the chapter through StartMarket, pays further cards and then
 * reads the results. The recorder belongs to the fixture and goes on collecting, so tests clear it
 * before the stretch they judge. A second run within one test needs the scene stopped, the save
 * wiped and the recorder cleared, in that order, before the next start.
 */
#include "content/chapters/market/MarketTwoScene.h"
#include "engine/animation/Animator.h"
#include "engine/core/EnumName.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "game/chapters/market/Story_Market_Ep2.h"
#include "game/economy/BegController.h"
#include "game/economy/MarketItem.h"
#include "game/framework/Events.h"
#include "game/framework/SaveKeys.h"
#include "game/shell/GameLoop.h"
#include "game/story/CharacterAnimationSituation.h"
#include "tests/chapters/kit/ChapterFixture.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace {

using game::EventName;
using game::StoryCard;
using testing::ElementsAre;
using testing_support::Timeline;
using Chapter2 = game::Story_Market_Ep2;
using enum game::CharacterAnimationSituation;

constexpr int kLevel = 19;
// Save entry of the market item with index 24. The tests find 2 in it while the dress is worn and
// 1 once the scene is gone.
constexpr const char* kDressKey = "MarketItemOutfit24";

// Key of the bought mark, which is separate from the done cards given to StartChapter. StartMarket
// therefore has to supply both.
std::string Bought(StoryCard card) {
    return game::SaveKeys::StoryIsBought(engine::EnumToString(card));
}

// The card's name in the form StartChapter and PayShownCard take.
std::string Task(StoryCard card) {
    return std::string(engine::EnumToString(card));
}

// An object that can't be found counts as not shown, so a wrong name fails the expectation instead
// of dereferencing null. The hierarchy check also covers an object whose parent is switched off.
bool Shown(std::string_view name) {
    const engine::GameObject* object = engine::GameObject::Find(name);
    return object && object->activeInHierarchy();
}

class MarketTwoTest : public chapter_tests::ChapterFixture {
protected:
    // Looks the chapter up on each call. A reference taken before Restart belongs to the stopped
    // scene, so it has to be fetched again afterwards.
    static Chapter2& Chapter() { return TheChapter<Chapter2>(); }
    // Starts with these cards done, each of them bought.
    void StartMarket(const std::vector<StoryCard>& done = {}) {
        std::vector<std::string> names;
        for (StoryCard card : done) {
            names.push_back(Task(card));
            // The bought marks go into the save before the chapter starts, so it finds them as it
            // wakes.
            saved.Put(Bought(card), 1);
        }
        StartChapter(kLevel, names);
        RunFor(1.0f);  // the cards come in
    }
    void Restart(const std::vector<StoryCard>& done) {
        // Stopping comes first because taking the scene down can still write to the save: the
        // dress entry drops from 2 to 1 at that point. Erasing earlier would let such a write leak
        // into the next run.
        Stop();
        saved.EraseAll();
        timeline.Clear();
        StartMarket(done);
    }
    // Pays the card and runs until its scene has handed the story flag back.
    void PlayCard(StoryCard card, float timeout = 25.0f) {
        // A failed ASSERT here leaves this helper but not the test that called it, so the caller's
        // later expectations still run and may fail as well.
        ASSERT_TRUE(PayShownCard(Task(card))) << Task(card);
        // The flag may still be down right after the payment, so the rise is awaited first.
        // Waiting straight away for it to be down could succeed before the card's scene had begun.
        ASSERT_TRUE(RunUntil([] { return game::BegController::IsStoryOngoing(); }, 3.0f));
        ASSERT_TRUE(RunUntil([] { return !game::BegController::IsStoryOngoing(); }, timeout));
    }
    // Local height, measured from the hat's parent, which makes it comparable with the chapter's
    // two height constants.
    static float HatHeight() { return Chapter()._hat._clothPiece->transform().localPosition().y; }
    // The character animations asked for since the recorder was last cleared, in the order they
    // came.
    std::vector<game::CharacterAnimationSituation> Situations() const {
        return timeline.Payloads<game::CharacterAnimationSituation>(
            EventName::CharacterAnimationStart);
    }

    // The event types the tests read back; a test that asks about a further type has to add it
    // here.
    Timeline timeline{{EventName::CharacterAnimationStart, EventName::UIFade, EventName::LevelEnd,
                       EventName::DayChanged, EventName::CloseHair, EventName::ItemEquip}};
};

TEST_F(MarketTwoTest, FreshTheAgentsTakeTheirPostsAndTheIntroWalksToTheBeg) {
    saved.Put(Bought(StoryCard::MarketPart2_Dress), 1);  // stale from an earlier run
    StartMarket();
    auto& chapter = Chapter();
    // The stale mark has to be gone altogether, not just set to zero, since Find must return null.
    EXPECT_EQ(saved.Find(Bought(StoryCard::MarketPart2_Dress)), nullptr);
    for (auto* agent : {&chapter.AgentLeft(), &chapter.AgentRight()})
        EXPECT_LT(glm::distance(agent->transform().position(), agent->PosIdle()), 0.01f);
    EXPECT_TRUE(chapter.AgentLeftSection()._isPatrolling);
    EXPECT_TRUE(chapter.AgentRightSection()._isPatrolling);
    EXPECT_FALSE(chapter._people->activeSelf());
    EXPECT_FALSE(chapter._exitDoorLeftBrokenParent->activeSelf());
    EXPECT_EQ(chapter.FinalPath().size(), static_cast<std::size_t>(content::kMarketTwoPathNodes));
    for (const auto& rocket : chapter._fireworks._fireworks) EXPECT_FALSE(rocket->activeSelf());
    EXPECT_TRUE(game::StoryBase::IsCinematicEntryPassed());
    EXPECT_FALSE(game::BegController::IsStoryOngoing());
    EXPECT_TRUE(chapter._idleCamera->activeSelf());
    // The comparison covers the whole list, so an extra animation request during the start would
    // fail it too.
    EXPECT_EQ(Situations(), std::vector{LookCamera});
}

// The hat sits lower without the wig and rises over a wig bought after it.
TEST_F(MarketTwoTest, TheHatsHeightFollowsTheWig) {
    // Two clothing cards in the order they are bought, with the hat's expected height after each.
    struct Case {
        StoryCard first;
        StoryCard second;
        float afterFirst;
        float afterSecond;
    };
    // Hat first: it drops to the height without a wig, and buying the wig lifts it to the other
    // height. Wig first: the hat arrives at the higher place and both readings are the same.
    const Case cases[] = {
        {StoryCard::MarketPart2_Hat, StoryCard::MarketPart2_Wig, Chapter2::HairYPosWithoutWig,
         Chapter2::HairYPosWithWig},
        // The scene's own height, untouched.
        {StoryCard::MarketPart2_Wig, StoryCard::MarketPart2_Hat, Chapter2::HairYPosWithWig,
         Chapter2::HairYPosWithWig},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Task(c.first));
        // With the fireworks done and two pieces bought, the dress is still unpaid, so the chapter
        // doesn't complete in the middle of a case.
        Restart({StoryCard::MarketPart2_BuyFireworks});
        PlayCard(c.first);
        EXPECT_NEAR(HatHeight(), c.afterFirst, 1e-5f);
        PlayCard(c.second);
        EXPECT_NEAR(HatHeight(), c.afterSecond, 1e-5f);
        EXPECT_TRUE(Chapter()._hat._clothPiece->activeSelf());
        EXPECT_TRUE(Chapter()._wig._clothPiece->activeSelf());
    }
    // Back with the hat and no wig, the hat is lowered on the first frame.
    Restart({StoryCard::MarketPart2_Hat});
    EXPECT_NEAR(HatHeight(), Chapter2::HairYPosWithoutWig, 1e-5f);
    EXPECT_TRUE(Chapter()._hat._clothPiece->activeSelf());
    EXPECT_FALSE(Chapter()._wig._clothPiece->activeSelf());
}

// A plain piece hides the hair once it has grown in; a market item at once, as it is equipped.
TEST_F(MarketTwoTest, TheHairIsHiddenAfterAPieceGrowsInAndAtOnceForAMarketItem) {
    StartMarket({StoryCard::MarketPart2_Hat, StoryCard::MarketPart2_BuyFireworks});
    auto& chapter = Chapter();
    ASSERT_TRUE(PayShownCard(Task(StoryCard::MarketPart2_Wig)));
    ASSERT_TRUE(RunUntil([&] { return chapter._wig._clothPiece->activeSelf(); }, 15.0f));
    // The piece becoming active marks the start of its growth, so the hair must still be showing
    // here. The event has to follow within the next 0.3 seconds.
    EXPECT_EQ(timeline.Count(EventName::CloseHair), 0);
    RunFor(0.3f);
    EXPECT_EQ(timeline.Count(EventName::CloseHair), 1);
    ASSERT_TRUE(RunUntil([] { return !game::BegController::IsStoryOngoing(); }, 15.0f));

    // Drops the wig's own CloseHair, so the lookup by time further down finds the one raised for
    // the dress.
    timeline.Clear();
    // Set by hand so that the dress goes through the hair hiding as well.
    chapter._dress._closeHair = true;
    ASSERT_TRUE(PayShownCard(Task(StoryCard::MarketPart2_Dress)));
    ASSERT_TRUE(RunUntil([&] { return timeline.Count(EventName::ItemEquip) > 0; }, 15.0f));
    ASSERT_EQ(timeline.Count(EventName::ItemEquip), 1);
    // Both sides are optional times, and two empty ones would compare equal. The count asserted
    // just above guarantees a time on the right, so CloseHair must have been raised at that same
    // moment.
    EXPECT_EQ(timeline.At(EventName::CloseHair), timeline.At(EventName::ItemEquip));
    EXPECT_EQ(Saved(kDressKey), 2);
    EXPECT_TRUE(Shown("MarketDress"));
    const auto situations = Situations();
    // Guards the slice below, which would run past the end of a shorter list. Further animations
    // may follow the first four and are left out of the comparison.
    ASSERT_GE(situations.size(), 4u);
    EXPECT_THAT(std::vector(situations.begin(), situations.begin() + 4),
                ElementsAre(SneakWalk, SadWalk, UsingAFillingCabinet, LookWearing));
}

// The dress is the market's, worn while the chapter plays: back in its scene it is worn at once,
// and taken off again when the scene goes.
TEST_F(MarketTwoTest, TheDressIsWornForTheChapterOnly) {
    StartMarket({StoryCard::MarketPart2_Dress});
    // Other items may be equipped during the start too, so the count below picks out index 24 and
    // expects it exactly once.
    const auto worn = timeline.Payloads<game::MarketItem*>(EventName::ItemEquip);
    EXPECT_EQ(std::count_if(worn.begin(), worn.end(),
                            [](const game::MarketItem* item) { return item->index == 24; }),
              1);
    EXPECT_EQ(Saved(kDressKey), 2);
    EXPECT_TRUE(Shown("MarketDress"));
    Stop();
    // The entry is lowered, not erased: the item stays in the save without being worn.
    EXPECT_EQ(Saved(kDressKey), 1);
}

// The purchase's sparkle is the scene's "Surrounding Particles"; without them nothing else changes.
TEST_F(MarketTwoTest, ThePurchaseSparklesOnlyWhereTheSceneHasTheParticles) {
    for (const bool particles : {true, false}) {
        SCOPED_TRACE(particles);
        Restart({StoryCard::MarketPart2_BuyFireworks});
        auto* sparkle = engine::GameObject::Find("Surrounding Particles");
        ASSERT_NE(sparkle, nullptr);
        // This reference outlives the object it points to and turns false once that object is
        // destroyed. That lets the test confirm the removal and read the play count only in the
        // case where the particles still exist.
        const engine::Ref<engine::ParticleSystem> system =
            sparkle->GetComponent<engine::ParticleSystem>();
        // Removed before the card is paid, so the whole purchase runs without the object.
        if (!particles) engine::Destroy(*sparkle);
        PlayCard(StoryCard::MarketPart2_Hat);
        EXPECT_TRUE(Chapter()._hat._clothPiece->activeSelf());
        EXPECT_EQ(static_cast<bool>(system), particles);
        if (particles) {
            EXPECT_EQ(system->playCount(), 1);
        }
    }
}

TEST_F(MarketTwoTest, TheFireworksGrowInAndAResumedChapterShowsThemAtOnce) {
    StartMarket({StoryCard::MarketPart2_Hat});
    const auto rockets = Chapter()._fireworks._fireworks;
    PlayCard(StoryCard::MarketPart2_BuyFireworks);
    for (const auto& rocket : rockets) {
        EXPECT_TRUE(rocket->activeSelf());
        // Compared exactly, so the growth has to end on full size and not merely close to it.
        EXPECT_EQ(rocket->transform().localScale(), glm::vec3(1.0f));
    }
    Restart({StoryCard::MarketPart2_BuyFireworks});
    // No card is paid in this run; the saved one alone has to bring the rockets out.
    for (const auto& rocket : Chapter()._fireworks._fireworks) EXPECT_TRUE(rocket->activeSelf());
}

// The dress completes the chapter: its scene plays out, the day advances at once, and the cart
// escapes under the fireworks through the bursting doors in slow motion, into the meta house or
// the next level (the first chapter again).
TEST_F(MarketTwoTest, TheLastCardsSceneEndsThenTheCartEscapesIntoTheMetaHouseOrTheNextLevel) {
    for (const bool meta : {true, false}) {
        SCOPED_TRACE(meta);
        // These are the steps of Restart written out, because the meta house setting must go in
        // after the save is wiped and before the chapter starts.
        Stop();
        saved.EraseAll();
        timeline.Clear();
        saved.Put(game::SaveKeys::EnableMetaHouse, meta ? 1 : 0);
        StartMarket({StoryCard::MarketPart2_Hat, StoryCard::MarketPart2_Wig,
                     StoryCard::MarketPart2_BuyFireworks});
        // Throws away the events of the start, so the animation lists below begin with the dress's
        // own scene.
        timeline.Clear();
        auto& chapter = Chapter();
        const int day = game::GameLoop::Day();
        // A scale other than 1 shows whether the slow motion gives back the earlier value. It goes
        // from 0.8 to 0.5 and must return to 0.8; a plain reset to 1 would fail.
        engine::Time::SetTimeScale(0.8f);
        ASSERT_TRUE(PayShownCard(Task(StoryCard::MarketPart2_Dress)));
        // The level end is raised early, before the outro camera comes on, and the day has already
        // moved on by then.
        ASSERT_TRUE(RunUntil([&] { return timeline.Count(EventName::LevelEnd) > 0; }, 5.0f));
        EXPECT_EQ(game::GameLoop::Day(), day + 1);
        EXPECT_EQ(timeline.Count(EventName::DayChanged), 1);

        ASSERT_TRUE(RunUntil([&] { return chapter._outroCamera->activeSelf(); }, 20.0f));
        EXPECT_EQ(timeline.Count(EventName::ItemEquip), 1);
        // No walk back to the beg between the dress and the cart.
        EXPECT_THAT(Situations(),
                    ElementsAre(SneakWalk, SadWalk, UsingAFillingCabinet, LookWearing));
        ASSERT_TRUE(RunUntil([&] { return chapter._people->activeSelf(); }, 5.0f));
        // The player hangs under the cart's point from here on, so moving the cart carries them
        // along.
        EXPECT_EQ(chapter._player->parent(), chapter._pointInCart.Get());
        EXPECT_TRUE(chapter._outro3rdPersonCamera->activeSelf());
        for (const auto& flame : chapter._fireworks._purpleFlames) EXPECT_EQ(flame->playCount(), 1);
        // An exact comparison works because 0.5 has an exact float value. The slow motion also
        // marks the moment at which the doors and both agents are checked.
        ASSERT_TRUE(RunUntil([] { return engine::Time::timeScale() == 0.5f; }, 8.0f));
        EXPECT_EQ(chapter.AgentRight()._anim->GetCurrentStateName(),
                  "animMarket_Agent_EscapeCart01");
        EXPECT_EQ(chapter.AgentLeft()._anim->GetCurrentStateName(),
                  "animMarket_Agent_EscapeCart02");
        EXPECT_FALSE(chapter._exitDoorLeft->activeSelf());
        EXPECT_FALSE(chapter._exitDoorRight->activeSelf());
        EXPECT_TRUE(chapter._exitDoorLeftBrokenParent->activeSelf());
        EXPECT_TRUE(chapter._exitDoorRightBrokenParent->activeSelf());
        // Gives the physics a few frames, after which each shard must be moving.
        RunFor(0.1f);
        for (const auto& shard : chapter._brokenWindows)
            EXPECT_GT(glm::length(shard->velocity), 0.0f);
        EXPECT_THAT(Situations(), ElementsAre(SneakWalk, SadWalk, UsingAFillingCabinet, LookWearing,
                                              MarketPart2_JumpCart, MarketPart2_DriveCart));

        ASSERT_TRUE(RunUntil([&] { return timeline.Count(EventName::UIFade) > 0; }, 15.0f));
        EXPECT_EQ(engine::Time::timeScale(), 0.8f);
        const std::string next = meta ? "MetaHouse" : "Level01_RestaurantEntrance";
        ASSERT_TRUE(RunUntil([&] { return shell_tests::ActiveScene() == next; }, 30.0f));
        EXPECT_EQ(timeline.Count(EventName::LevelEnd), 1);
        // The level number goes up by one in both cases, from 19 to 20, even where the scene
        // loaded next is that of the first level.
        EXPECT_EQ(game::GameLoop::Level(), kLevel + 1);
    }
}

TEST_F(MarketTwoTest, ACardOfAnotherChapterIsWarnedAboutAndStartsNothing) {
    StartMarket({StoryCard::MarketPart2_Hat});
    // Raises the purchase event directly with no payment, since this chapter has no such card to
    // show.
    game::Events::InvokeEvent(EventName::StoryCardBought, StoryCard::MarketPart1_Skate);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "Implement new type of story card! Market Part 2 (MarketEp2)"));
    RunFor(0.5f);
    EXPECT_FALSE(game::BegController::IsStoryOngoing());
}

}  // namespace
