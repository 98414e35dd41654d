/*
 * Plays the first space chapter, where the player begs while sneaking along a wall, and checks how
 * its three cards act on the two patrolling guardians. Whether a guardian is out is kept in the
 * save under a key made from its name, so tests take one out by writing that key and the chapter
 * reads it back after a restart. A payment returns the time of the first animation it causes, and
 * the tests then wait on the timeline or on the story flag. The costume tests follow the outfit
 * the chapter remembers and puts back on. A second fixture assembles a bare chapter by hand to
 * check the guardians' keys alone.
 */
#include "content/chapters/space/SpaceOneScene.h"
#include "content/economy/MarketCatalogue.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/save/PrefsStore.h"
#include "engine/tween/TweenAnimation.h"
#include "game/chapters/space/Story_Space_Ep1.h"
#include "game/economy/BegController.h"
#include "game/economy/MarketItem.h"
#include "game/framework/Events.h"
#include "game/framework/SaveKeys.h"
#include "game/story/Character.h"
#include "game/story/CharacterAnimationSituation.h"
#include "game/story/CharacterCardMechanics.h"
#include "game/story/NavMeshUtility.h"
#include "tests/chapters/kit/ChapterFixture.h"
#include "tests/support/EngineFixture.h"

namespace {

using chapter_tests::Lines;
using game::EventName;
using game::StoryCard;
using game::TalkingOwner;
using testing_support::Timeline;
using Chapter = game::Story_Space_Ep1;
using enum game::CharacterAnimationSituation;

// Finishing this level loads Level17_SpaceTwo, where the last test ends.
constexpr int kLevel = 16;
constexpr const char* kPaper = "SpaceEp1_ThrowToiletPaper";
// Resume compares against this name, because this card, unlike the other two, comes with a
// guardian's saved state.
constexpr const char* kDistract = "SpaceEp1_DistractGuardians";
constexpr const char* kWeapon = "SpaceEp1_BuySpaceWeapon";

// Has to give the same key as the guardian's own IsNeutralizedString, for instance
// SpaceGuardian_Left for "Left"; otherwise a state planted by a test would never be read by the
// chapter.
std::string KeyOf(const char* name) {
    return game::SaveKeys::SpaceGuardian(name);
}

// All three conditions must hold: the object is active including its parents, its agent is on, and
// the agent has a path. An agent standing without a path therefore counts as not patrolling. The
// guardian must carry a NavMeshAgent.
bool Patrolling(const Chapter::Guardian& guardian) {
    const auto* agent = guardian.Transform->gameObject().GetComponent<engine::NavMeshAgent>();
    return guardian.Transform->gameObject().activeInHierarchy() && agent->enabled() &&
           agent->hasPath();
}

class SpaceOneTest : public chapter_tests::ChapterFixture {
protected:
    Chapter& TheSpace() { return TheChapter<Chapter>(); }
    // Resumed with the cards done and guardian B out when the distraction is among them.
    void Resume(const std::vector<std::string>& done) {
        // In play the guardian's state is written together with the distraction card, so a save
        // with the card alone would not match a real one. It is put in before the start, when the
        // chapter looks for it.
        for (const std::string& card : done)
            if (card == kDistract) saved.Put(KeyOf(content::kSpaceGuardianB), 1);
        StartChapter(kLevel, done);
        // Back at the wall, with the cards dealt.
        ASSERT_TRUE(RunUntil([] { return Chapter::IsSneaking(); }, 3.0f));
        RunFor(1.0f);
    }
    // Usable only for cards that start an animation, since that is the event waited for. The
    // weapon without a guardian plays none, which is why that test starts the routine itself.
    float PayAndAwaitStory(const std::string& task) {
        return PayAndAwait(timeline, task, EventName::CharacterAnimationStart);
    }
    // The flag is also down before a story begins, so this means the end of a scene only once one
    // is running; waiting for the payment's first animation sees to that.
    bool AwaitBegging(float timeout) {
        return RunUntil([] { return !game::BegController::IsStoryOngoing(); }, timeout);
    }

    Timeline timeline{{EventName::CharacterAnimationStart, EventName::ShowTalkingBalloon,
                       EventName::WearAlienBody, EventName::ItemEquip, EventName::UIFade,
                       EventName::LevelEnd}};
};

// The intro: a stale guardian is forgotten, the notes look alien, the pod opens, the man warns
// the player, and the player ends up sneaking against the wall while both guardians patrol.
TEST_F(SpaceOneTest, FreshTheIntroOpensThePodAndHandsOverToSneakyBegging) {
    saved.Put(KeyOf(content::kSpaceGuardianB), 1);
    StartChapter(kLevel);
    EXPECT_TRUE(game::StoryBase::IsInSpace());
    EXPECT_TRUE(game::BegController::IsStoryOngoing());
    EXPECT_EQ(saved.Find(KeyOf(content::kSpaceGuardianB)), nullptr);
    Chapter& chapter = TheSpace();
    EXPECT_TRUE(chapter._guardB.Transform->gameObject().activeSelf());
    EXPECT_FALSE(chapter._greenLight->activeSelf());
    ASSERT_TRUE(RunUntil([] { return game::StoryBase::IsCinematicEntryPassed(); }, 60.0f));
    EXPECT_FALSE(game::BegController::IsStoryOngoing());
    EXPECT_TRUE(Chapter::IsSneaking());
    EXPECT_FALSE(chapter._spaceCutscene->activeSelf());
    EXPECT_TRUE(chapter._greenLight->activeSelf());
    EXPECT_FALSE(chapter._redLight->activeSelf());
    EXPECT_FALSE(chapter._spacePodLiquidPlayer->gameObject().activeSelf());
    EXPECT_TRUE(chapter._idleCamera->activeSelf());
    EXPECT_EQ(Lines(timeline), std::vector<std::string>{"DON'T TELL ANYONE! BE CAREFUL!"});
    // The whole list is compared, so an extra or missing pose fails just like a wrong order.
    EXPECT_EQ(
        timeline.Payloads<game::CharacterAnimationSituation>(EventName::CharacterAnimationStart),
        (std::vector{SpaceEp1_CapsuleIdle, SpaceEp1_FallingStep2, SadIdle, LookCamera,
                     SpaceEp1_WallIdle}));
    // The player stands up 2 s after the fall ends and the man speaks.
    EXPECT_TRUE(
        timeline.Matches(*timeline.At(EventName::ShowTalkingBalloon),
                         {{1.0f, EventName::CharacterAnimationStart, [](const game::Payload& p) {
                               return p.As<game::CharacterAnimationSituation>() == SadIdle;
                           }}}));
    for (const Chapter::Guardian* guardian : {&chapter._guardA, &chapter._guardB})
        EXPECT_TRUE(Patrolling(*guardian)) << guardian->_name;
}

TEST_F(SpaceOneTest, ResumedThePlayerBegsAtOnceAndGuardianBStaysOutOnceDistracted) {
    Resume({kDistract});
    Chapter& chapter = TheSpace();
    EXPECT_TRUE(Chapter::IsSneaking());
    EXPECT_FALSE(chapter._spaceCutscene->activeSelf());
    // No balloon at all shows that the man's warning, and with it the intro, was not played again.
    EXPECT_EQ(timeline.Count(EventName::ShowTalkingBalloon), 0);
    EXPECT_FALSE(chapter._guardB.Transform->gameObject().activeSelf());
    EXPECT_TRUE(Patrolling(chapter._guardA));
    // Addresses are compared, so this is the chapter's own guardian A and not merely one with
    // equal values.
    EXPECT_EQ(chapter.GetActiveGuardian(), &chapter._guardA);
}

// The paper flies past the guardians, who stare after it; the guardian still in play crouches
// at it and they go back to their patrols. With neither in play the crouch is skipped.
TEST_F(SpaceOneTest, TheToiletPaperDrawsTheGuardianInPlayAndSkipsTheCrouchWithNone) {
    // The done cards decide about guardian B, through Resume, and guardAOut about guardian A. The
    // lines are the balloons expected in order; an empty list also marks the case in which nobody
    // is left to react.
    struct Case {
        const char* name;
        std::vector<std::string> done;
        bool guardAOut;
        std::vector<std::string> lines;
    };
    // Each guardian in play stares and later gives up, with one line for each, so two guardians
    // make four lines, one makes two and none makes none.
    const std::vector<Case> cases = {
        {"both in play", {kWeapon}, false, {"@_@ ?!?!", "[?!][O_O][?!]", "????", "????"}},
        {"only A", {kDistract}, false, {"@_@ ?!?!", "????"}},
        {"none", {kDistract}, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stop();
        saved.EraseAll();
        // Has to come after the save is wiped and before Resume starts the chapter.
        if (c.guardAOut) saved.Put(KeyOf(content::kSpaceGuardianA), 1);
        Resume(c.done);
        const float start = PayAndAwaitStory(kPaper);
        Chapter& chapter = TheSpace();
        // Caught in mid-scene, because by the time the begging returns the paper is hidden again.
        ASSERT_TRUE(RunUntil([&] { return chapter._toiletPaper->activeSelf(); }, 2.0f));
        ASSERT_TRUE(AwaitBegging(30.0f));
        EXPECT_EQ(Lines(timeline), c.lines);
        EXPECT_FALSE(chapter._toiletPaper->activeSelf());
        EXPECT_FALSE(chapter._toiletPaperRotationAnim->IsPlaying());
        const auto animations = timeline.Payloads<game::CharacterAnimationSituation>(
            EventName::CharacterAnimationStart);
        EXPECT_EQ(animations.back(), SpaceEp1_WallIdle);
        EXPECT_TRUE(Chapter::IsSneaking());
        if (c.lines.empty()) {
            // Throw at 1 s, walk, 1 s, 4 s of flight, then 2 s and back.
            const float thrown =
                *timeline.AtFirst(EventName::CharacterAnimationStart, [](const game::Payload& p) {
                    return p.As<game::CharacterAnimationSituation>() == SpaceEp1_ToiletPaper;
                });
            // The fixed waits come to 1 + 4 + 2 = 7 s; the last 4 s are room for the two walks. A
            // crouch played for nobody would add to that.
            EXPECT_LT(engine::Time::time() - thrown, 1.0f + 4.0f + 2.0f + 4.0f);
        } else {
            EXPECT_TRUE(Patrolling(chapter._guardA));
        }
        // The lower bound for all three cases: ending before the 7 s of fixed waits would mean
        // that one of them was cut short.
        EXPECT_GT(engine::Time::time() - start, 7.0f);
    }
}

// The distraction puts the costume on; guardian A kicks guardian B out, and B's saved state is
// written with the card, so a kill during its scene restarts with B gone.
TEST_F(SpaceOneTest, TheDistractionTakesGuardianBOutFromTheCardOnEvenAcrossAKill) {
    Resume({kPaper});
    PayAndAwaitStory(kDistract);
    const std::string keyB = KeyOf(content::kSpaceGuardianB);
    // Payment returns at the first animation, long before the scene is over, so finding the key
    // here shows it is written up front and not at the end.
    ASSERT_NE(saved.Find(keyB), nullptr);
    EXPECT_EQ(engine::PrefsStore::GetInt(keyB, 0), 1);
    EXPECT_EQ(saved.Find(KeyOf(content::kSpaceGuardianA)), nullptr);
    ASSERT_TRUE(RunUntil([&] { return timeline.Count(EventName::WearAlienBody) > 0; }, 3.0f));
    // The wait stops at the first balloon, yet two lines are expected right after it, so both must
    // be raised in the same frame.
    ASSERT_TRUE(RunUntil([&] { return timeline.Count(EventName::ShowTalkingBalloon) > 0; }, 15.0f));
    EXPECT_EQ(Lines(timeline), (std::vector<std::string>{"@!!#!@!", "@?@!##@!"}));

    Restart();
    ASSERT_TRUE(PlayToLevelBegin(watch));
    // Three seconds are far too few for the whole scene, which is allowed 40 s elsewhere; the
    // restart has to go straight to begging.
    ASSERT_TRUE(AwaitBegging(3.0f));
    // Fetched only now, as the restart has put a new chapter in place.
    Chapter& chapter = TheSpace();
    EXPECT_FALSE(chapter._guardB.Transform->gameObject().activeSelf());
    EXPECT_FALSE(Patrolling(chapter._guardB));
    EXPECT_TRUE(Patrolling(chapter._guardA));
}

// The costume takes the suit off in the market; once the guardians are dealt with the suit goes
// back on, and the costume is off again.
TEST_F(SpaceOneTest, AfterTheDistractionGuardianAPatrolsAloneAndTheSuitGoesBackOn) {
    Resume({kPaper});
    Chapter& chapter = TheSpace();
    game::Character* body =
        engine::FindObjectOfType<game::CharacterCardMechanics>()->ActiveCharacter();
    // Worn through the character, not written into the chapter's field, so that the equip event
    // fills the memory on its own. The assertion below confirms it, for without a remembered suit
    // there would be nothing to change back into.
    body->WearClothes(game::CharacterClothType::Suit);
    auto suit = content::MarketItemAsset(game::MarketCategory::Outfit, "MaleSuit");
    ASSERT_EQ(chapter.lastEquippedOutfit, suit.get());
    ASSERT_TRUE(suit->isEquipt());

    PayAndAwaitStory(kDistract);
    ASSERT_TRUE(RunUntil([&] { return timeline.Count(EventName::WearAlienBody) > 0; }, 3.0f));
    EXPECT_EQ(body->CurrentClothType, game::CharacterClothType::Alien);
    EXPECT_FALSE(suit->isEquipt());
    EXPECT_TRUE(chapter.alienItem->isEquipt());
    ASSERT_TRUE(AwaitBegging(40.0f));
    RunFor(0.1f);
    EXPECT_TRUE(Patrolling(chapter._guardA));
    EXPECT_FALSE(Patrolling(chapter._guardB));
    EXPECT_EQ(chapter.GetActiveGuardian(), &chapter._guardA);
    EXPECT_EQ(body->CurrentClothType, game::CharacterClothType::Suit);
    EXPECT_TRUE(suit->isEquipt());
    EXPECT_FALSE(chapter.alienItem->isEquipt());
    // The last equip event must be the suit's: it has to follow the costume's, or the costume
    // would be the outfit left on.
    EXPECT_EQ(timeline.Payloads<game::MarketItem*>(EventName::ItemEquip).back(), suit.get());
}

// Left in the costume, the scene's end puts the suit back on for the next start.
TEST_F(SpaceOneTest, LeftInTheCostumeTheSuitIsWornAgainAtTheNextStart) {
    Resume({kPaper});
    engine::FindObjectOfType<game::CharacterCardMechanics>()->ActiveCharacter()->WearClothes(
        game::CharacterClothType::Suit);
    PayAndAwaitStory(kDistract);
    ASSERT_TRUE(RunUntil([&] { return timeline.Count(EventName::WearAlienBody) > 0; }, 3.0f));
    // The costume is on and the scene that would take it off is still running, so the chapter is
    // torn down in the middle of it.
    Restart();
    ASSERT_TRUE(PlayToLevelBegin(watch));
    EXPECT_TRUE(content::MarketItemAsset(game::MarketCategory::Outfit, "MaleSuit")->isEquipt());
    EXPECT_FALSE(TheSpace().alienItem->isEquipt());
}

// The alien item, or anything of its index, is never remembered; other clothes are, the last
// one winning; without an alien item nothing is.
TEST_F(SpaceOneTest, OnlyOutfitClothesOtherThanTheAlienItemAreRememberedTheLastWinning) {
    Resume({kPaper});
    Chapter& chapter = TheSpace();
    using game::MarketItem;
    // A separate object with the alien item's index: it would pass as ordinary clothes if the
    // chapter compared only addresses. Each rejected item made here breaks just one rule, so a
    // failure points at that rule.
    MarketItem alienIndex;
    alienIndex.index = chapter.alienItem->index;
    alienIndex.marketCategory = game::MarketCategory::Outfit;
    alienIndex.itemType = game::MarketItemType::Clothes;
    // The right category but the wrong item type.
    MarketItem hat = alienIndex;
    hat.index = 50;
    hat.itemType = game::MarketItemType::Hat;
    // The right type but the wrong category; the suit below, with the same index 50, satisfies
    // both and is accepted.
    MarketItem performance = hat;
    performance.itemType = game::MarketItemType::Clothes;
    performance.marketCategory = game::MarketCategory::Performance;
    MarketItem suit = hat;
    suit.itemType = game::MarketItemType::Clothes;
    MarketItem casual = suit;
    casual.index = 51;
    // From here to the end of the test Step names this pair and hides the fixture's Step().
    struct Step {
        MarketItem* equipped;
        MarketItem* remembered;
    };
    chapter.lastEquippedOutfit = nullptr;
    // The memory carries over from step to step. It stays null through the four rejected items,
    // becomes the suit, survives the hat and the alien index, and is then replaced by the casual
    // clothes.
    for (const Step& step : {Step{chapter.alienItem.get(), nullptr}, Step{&alienIndex, nullptr},
                             Step{&hat, nullptr}, Step{&performance, nullptr}, Step{&suit, &suit},
                             Step{&hat, &suit}, Step{&alienIndex, &suit}, Step{&casual, &casual}}) {
        game::Events::InvokeEvent(EventName::ItemEquip, step.equipped);
        EXPECT_EQ(chapter.lastEquippedOutfit, step.remembered) << step.equipped->index;
    }
    // The suit was accepted a moment ago, so the missing alien item is the only reason for it to
    // be ignored now and for the casual clothes to stay remembered.
    chapter.alienItem = nullptr;
    game::Events::InvokeEvent(EventName::ItemEquip, &suit);
    EXPECT_EQ(chapter.lastEquippedOutfit, &casual);
}

// The shot turns the guardian in play into a giant; with no guardian left the card plays nothing.
TEST_F(SpaceOneTest, TheWeaponTurnsTheGuardianInPlayIntoAGiantAndDoesNothingWithoutOne) {
    // The distraction is still open, so the weapon is not the last card and the scene returns to
    // begging. Both guardians are in play, and the shot must change only the first.
    Resume({kPaper});
    Chapter& chapter = TheSpace();
    PayAndAwaitStory(kWeapon);
    ASSERT_TRUE(AwaitBegging(30.0f));
    EXPECT_TRUE(chapter._guardA._hulkBody->activeSelf());
    EXPECT_FALSE(chapter._guardA._normalBody->activeSelf());
    EXPECT_FALSE(chapter._guardB._hulkBody->activeSelf());
    EXPECT_FALSE(chapter._weaponProjectile->gameObject().activeSelf());
    EXPECT_TRUE(chapter._weaponExplosion->gameObject().activeSelf());
    EXPECT_FALSE(chapter._spaceWeapon->activeSelf());
    EXPECT_TRUE(Patrolling(chapter._guardA));

    chapter.isCompleted = false;
    // Both guardians are taken out by writing their keys while the chapter runs; no scene has to
    // be played for it.
    engine::PrefsStore::SetInt(chapter._guardA.IsNeutralizedString(), 1);
    engine::PrefsStore::SetInt(chapter._guardB.IsNeutralizedString(), 1);
    timeline.Clear();
    // Started directly as a routine, since a payment helper would wait for an animation that must
    // not come. The timeline was cleared just before, so the count of zero covers this run alone.
    chapter.StartRoutine(chapter.BuySpaceWeapon());
    RunFor(5.0f);
    EXPECT_FALSE(game::BegController::IsStoryOngoing());
    EXPECT_EQ(timeline.Count(EventName::CharacterAnimationStart), 0);
    EXPECT_FALSE(chapter._spaceWeapon->activeSelf());
}

// Guardians that share a name keep their states apart by index (the error stays logged), so
// taking out guardian B leaves guardian A in play; distinct names keep the named keys.
class SpaceGuardianKeysTest : public testing_support::EngineFixture {
protected:
    // Gives each guardian only what this chapter is started with here: a body with an agent and a
    // navigation helper, a name, and an end point for the patrol. The names are the one thing that
    // varies.
    Chapter& BuildChapter(const char* nameA, const char* nameB) {
        Chapter* chapter = nullptr;
        Build([&] {
            chapter = &CreateObject("SpaceEp1").AddComponent<Chapter>();
            // The pairs hold pointers to the chapter's own members, so writing through these
            // copies changes the chapter itself.
            for (auto [guardian, name] :
                 {std::pair{&chapter->_guardA, nameA}, std::pair{&chapter->_guardB, nameB}}) {
                engine::GameObject& body = CreateObject(name);
                body.AddComponent<engine::NavMeshAgent>();
                body.AddComponent<game::NavMeshUtility>();
                guardian->Transform = &body.transform();
                guardian->_name = name;
                guardian->_pointPatrolEnd = &CreateObject("End").transform();
            }
        });
        // Names and references are all set inside Build; this first frame comes after it, so the
        // chapter never runs half wired.
        Step();
        return *chapter;
    }
};

TEST_F(SpaceGuardianKeysTest, GuardiansSharingANameAreSavedByIndexAndTheSecondGoesOutAlone) {
    Chapter& chapter = BuildChapter(Chapter::Guardian::kNoName, Chapter::Guardian::kNoName);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Don't forget to change name of guard."));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Both guardians are named 'NO NAME'"));
    // The index is added only when the names collide: "NO NAME" twice gives the endings _0 and _1.
    EXPECT_EQ(chapter._guardA.IsNeutralizedString(), "SpaceGuardian_NO NAME_0");
    EXPECT_EQ(chapter._guardB.IsNeutralizedString(), "SpaceGuardian_NO NAME_1");
    // With one shared key this would take guardian A out as well, and no guardian would be left in
    // play.
    chapter._guardB.Neutralized();
    EXPECT_FALSE(chapter._guardA.IsNeutralized());
    EXPECT_EQ(chapter.GetActiveGuardian(), &chapter._guardA);
}

TEST_F(SpaceGuardianKeysTest, DistinctNamesKeepTheirNamedKeys) {
    Chapter& chapter = BuildChapter("Left", "Right");
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Both guardians"));
    // No index is added here, so these keys agree with the ones KeyOf builds from a name.
    EXPECT_EQ(chapter._guardA.IsNeutralizedString(), "SpaceGuardian_Left");
    EXPECT_EQ(chapter._guardB.IsNeutralizedString(), "SpaceGuardian_Right");
}

// The last card: the guardians are taken out for good, the pod is smashed, the landlady thanks
// the player and the next level loads, never the meta house.
TEST_F(SpaceOneTest, TheLastCardSmashesThePodAndEndsIntoTheSecondEpisode) {
    // Switched on so that reaching the next level at the end shows the chapter passes the meta
    // house by even when it is available.
    saved.Put(game::SaveKeys::EnableMetaHouse, 1);
    // Guardian B is already out through the distraction, so the shot is for guardian A.
    Resume({kPaper, kDistract});
    Chapter& chapter = TheSpace();
    PayAndAwaitStory(kWeapon);
    // The level's end is announced early, while the scene goes on; the mallet may take up to 40 s
    // more.
    ASSERT_TRUE(RunUntil([&] { return timeline.Count(EventName::LevelEnd) > 0; }, 5.0f));
    ASSERT_TRUE(RunUntil([&] { return chapter._mallet->activeSelf(); }, 40.0f));
    // B's key was there from the start; A's is what this scene adds.
    EXPECT_EQ(engine::PrefsStore::GetInt(chapter._guardA.IsNeutralizedString(), 0), 1);
    EXPECT_EQ(engine::PrefsStore::GetInt(chapter._guardB.IsNeutralizedString(), 0), 1);
    EXPECT_FALSE(chapter._guardA.Transform->gameObject().activeSelf());
    // The shards are held still until the pod breaks and are then handed over to physics. The
    // first one stands for the rest, so the list must not be empty.
    ASSERT_TRUE(RunUntil([&] { return !chapter._glassShards.front()->isKinematic; }, 10.0f));
    EXPECT_EQ(chapter._landlady->parent(), nullptr);
    // Only the timeline is read after this, because the chapter's scene has been replaced.
    ASSERT_TRUE(RunUntil([] { return shell_tests::ActiveScene() == "Level17_SpaceTwo"; }, 30.0f));
    // Filtered by speaker, since the guardians' balloons are recorded in the same timeline.
    EXPECT_EQ(Lines(timeline, TalkingOwner::LandladyGirl),
              std::vector<std::string>{"THANK YOU! YOU'RE MY HERO!"});
    EXPECT_EQ(Lines(timeline, TalkingOwner::Player), std::vector<std::string>{"WE NEED TO GO!"});
}

}  // namespace
