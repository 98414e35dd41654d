/*
 * Plays the hangover chapter from level start to the next level and checks it in two ways: by the
 * events caught in the timeline, and by what stands visible in the scene. A test saves its keys
 * and cards first, starts the chapter, then pays a card and lets game time run. Expected times are
 * offsets from an anchor, such as a purchase or an animation start, so a walk of unknown length
 * before the anchor does not matter. Tests that go round a loop stop the chapter and empty the
 * saved keys and the timeline before each start.
 */
#include "content/chapters/hangover/HangoverScene.h"
#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/save/PrefsStore.h"
#include "engine/tween/Tweens.h"
#include "game/chapters/hangover/Story_Hangover.h"
#include "game/economy/BegController.h"
#include "game/shell/CustomCameraParameters.h"
#include "game/shell/LevelFlow.h"
#include "game/story/CharacterAnimationSituation.h"
#include "game/story/CharacterBlendAnimationManager.h"
#include "game/story/FaceActivity.h"
#include "game/story/LandladyHelper.h"
#include "game/story/NavMeshUtility.h"
#include "tests/chapters/kit/ChapterFixture.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>

namespace {

using chapter_tests::Says;
using chapter_tests::WalksTo;
using game::EventName;
using game::Story_Hangover;
using testing_support::Carries;
using testing_support::Timeline;
using enum game::CharacterAnimationSituation;
using Crowd = Story_Hangover::HangoverCrowdHandler;

// The last test expects the scene that follows this level to be Level13_Beach.
constexpr int kLevel = 12;
constexpr const char* kHouseKeeping = "Hangover_HouseKeeping";
constexpr const char* kWakePeopleUp = "Hangover_WakePeopleUp";
constexpr const char* kHideTheGiraffe = "Hangover_HideTheGiraffe";
constexpr const char* kFireTheCannon = "Hangover_FireTheCannon";
// The first four record what a card has done. The fifth records that the look at the hanging man
// has been given, so it can be missing even when cards are used.
constexpr std::array<const char*, 5> kKeys{"Hangover_IsHouseCleaned", "Hangover_DidCrowdWakeUp",
                                           "Hangover_IsGiraffeHidden", "Hangover_IsCannonShooted",
                                           "Hangover_IsFocusedToCannonGuy"};

// A close-up of the transform.
std::function<bool(const game::Payload&)> On(const engine::Transform& target) {
    // The matcher keeps the address, so the transform must outlive it. It matches on identity:
    // another transform at the same position does not pass.
    const engine::Transform* at = &target;
    return [at](const game::Payload& payload) {
        if (!payload.Is<game::CustomCameraParameters>()) return false;
        const auto& shot = payload.As<game::CustomCameraParameters>();
        // The target is a variant. When it holds something other than a transform, get_if gives
        // null and the shot simply does not match.
        const auto* transform = std::get_if<engine::Ref<engine::Transform>>(&shot.target);
        return transform && transform->Get() == at;
    };
}

class HangoverTest : public chapter_tests::ChapterFixture {
protected:
    Story_Hangover& Chapter() { return TheChapter<Story_Hangover>(); }
    // The chapter at its level with these cards done and these scene keys saved.
    void StartHangover(const std::vector<std::string>& done = {},
                       const std::vector<std::string>& keys = {}) {
        // Keys go in before the chapter starts, because its handlers decide from them during start
        // what to show.
        for (const std::string& key : keys) saved.Put(key, 1);
        StartChapter(kLevel, done);
    }
    // The intro played through to begging.
    void PlayIntro() {
        StartHangover();
        // The ASSERT macros return from the enclosing function, so this helper has to stay void,
        // and a failure here leaves the helper and not the test that called it.
        ASSERT_TRUE(RunUntil([] { return game::StoryBase::IsCinematicEntryPassed(); }, 20.0f));
        ASSERT_FALSE(game::BegController::IsStoryOngoing());
    }
    // True while the story keeps the player from begging: it is set during the intro and during a
    // card's scene, and falls when the player may beg again.
    bool Held() const { return game::BegController::IsStoryOngoing(); }
    // Counts whole lines that match exactly, among those the timeline holds at the moment of the
    // call. Its result therefore depends on what was cleared before.
    int HelpCalls() const {
        const std::vector<std::string> lines = chapter_tests::Lines(timeline);
        return static_cast<int>(std::count(lines.begin(), lines.end(), "PLEASE HELP ME!"));
    }
    // What shows of the wrecked house: floor, pillows, balloons, cleaner, guests, giraffe, man.
    struct SceneState {
        // The expected states are written as bare lists of values, so the order of these fields is
        // part of their meaning. A new or moved field needs kWrecked and the other lists changed
        // with it.
        bool damagedFloor, fixedFloor, messyPillows, normalPillows, balloons, cleaner;
        int sleepingGuests, standingGuests;
        bool giraffe, camoLamp, hangingMan;
        bool operator==(const SceneState&) const = default;
    };
    // Reads the live objects at the moment of the call, so two calls around a RunFor show what
    // changed between them. The first balloon stands for all of them.
    SceneState State() {
        Story_Hangover& c = Chapter();
        const auto& house = c._houseKeeping;
        SceneState state{house._damagedFloor->activeSelf(),
                         house._fixedFloor->activeSelf(),
                         house._messyPillows->activeSelf(),
                         house._normalPillows->activeSelf(),
                         house._baloons.front()->activeSelf(),
                         house._cleaner->activeSelf(),
                         0,
                         0,
                         c._giraffeHandler._giraffe->activeSelf(),
                         c._giraffeHandler._camoLamp->activeSelf(),
                         c._cannonHandler._hangingManAnimator->gameObject().activeSelf()};
        // A guest is a pair: a static mesh that is drawn while he sleeps, and an animated
        // character that is active once he is up. The bools add as 0 or 1. A guest who has left
        // counts in neither sum, so a house that was woken and emptied gives 0 and 0.
        for (const auto& pair : c._hangoverCrowd._characterPairs) {
            state.sleepingGuests += pair.RendererOfStaticMesh->enabled();
            state.standingGuests += pair.AnimatorOfDynamicCharacter->gameObject().activeSelf();
        }
        return state;
    }
    // Damaged floor, messy pillows, balloons, five sleepers, the giraffe and the hanging man are
    // there; the fixed floor, normal pillows, cleaner, standing guests and lamp are not.
    static constexpr SceneState kWrecked{true, false, true, false, true, false,
                                         5,    0,     true, false, true};

    // The events that the tests ask the timeline about are all in this list. Keep it in step when
    // an expectation names a new one.
    Timeline timeline{{EventName::CharacterAnimationStart, EventName::FaceEmoteChange,
                       EventName::SetCharacterPositionAndRotation, EventName::CharacterMovement,
                       EventName::ShowTalkingBalloon, EventName::SetCardUnlockCamera,
                       EventName::StoryCardBought, EventName::StoryOngoing, EventName::UIFade,
                       EventName::LevelEnd, EventName::WearSwimsuit}};
};

// Keys left from an earlier play are deleted: the house is wrecked again and the intro plays.
TEST_F(HangoverTest, AFreshChapterForgetsStaleKeysAndPlaysTheIntroToBegging) {
    // All five keys are saved but no card is done. That mismatch is what marks the keys as stale;
    // with the matching cards done they are kept, as the restart test shows.
    StartHangover({}, {kKeys.begin(), kKeys.end()});
    // Find gives null for a missing key, so this asks for the key to be gone and not just set to
    // 0.
    for (const char* key : kKeys) EXPECT_EQ(saved.Find(key), nullptr) << key;
    EXPECT_EQ(State(), kWrecked);
    EXPECT_TRUE(Held());
    auto& chapter = Chapter();
    ASSERT_TRUE(RunUntil([] { return game::StoryBase::IsCinematicEntryPassed(); }, 20.0f));
    // The moment he falls into the sleep animation is the zero for the whole intro below, whatever
    // time the level took to begin.
    const float start =
        *timeline.AtFirst(EventName::CharacterAnimationStart, Carries(HangoverSleep));
    // The gaps between the main beats are 2, 3, 2, 3 and 2 seconds from the wake-up at 1.45 on:
    // 3.45, 6.45, 8.45, 11.45 and 13.45. A change to one wait moves all the later times with it.
    // Each line is spoken at the same moment as its close-up.
    EXPECT_TRUE(timeline.Matches(
        start, {
                   {0.0f, EventName::FaceEmoteChange, Carries(game::FaceActivity::SadSoft)},
                   {0.01f, EventName::WearSwimsuit},
                   {1.45f, EventName::CharacterAnimationStart, Carries(HangoverWakeUp)},
                   {3.45f, EventName::ShowTalkingBalloon, Says("WHERE AM I?")},
                   {3.45f, EventName::SetCardUnlockCamera, On(*chapter._player)},
                   {6.45f, EventName::CharacterMovement, WalksTo(*chapter._pointNote)},
                   {8.45f, EventName::FaceEmoteChange, Carries(game::FaceActivity::SadHard)},
                   {11.45f, EventName::ShowTalkingBalloon, Says("I NEED TO TIDY UP THE HOUSE!")},
                   {11.45f, EventName::SetCardUnlockCamera, On(*chapter._player)},
                   {13.45f, EventName::CharacterMovement, WalksTo(*chapter._pointBeg)},
               }));
    // The last animation asked for is the one he is left begging in.
    EXPECT_EQ(
        timeline.Payloads<game::CharacterAnimationSituation>(EventName::CharacterAnimationStart)
            .back(),
        LookCamera);
    EXPECT_FALSE(Held());
    EXPECT_TRUE(chapter._cameraIdle->activeSelf());
    EXPECT_FALSE(chapter._cameraIntro->activeSelf());
    EXPECT_EQ(game::CharacterBlendAnimationManager::CharacterAnimator()->GetFloat("Dizziness"),
              1.0f);
    EXPECT_EQ(timeline.Count(EventName::WearSwimsuit), 1);
}

// The giraffe licks the sleeper for half a second, unless it is gone: then he wakes at once.
TEST_F(HangoverTest, TheIntrosLickWaitsOnlyForAGiraffeThatIsThere) {
    // Both rounds start from nothing saved and nothing recorded. Without that, the second could
    // find the first round's sleep as its anchor.
    for (const bool there : {true, false}) {
        SCOPED_TRACE(there);
        Stop();
        saved.EraseAll();
        timeline.Clear();
        StartHangover();
        // The giraffe is hidden after the chapter has started but before the lick is due, so the
        // intro has to look at that moment whether it is there. Without the half second of
        // licking, the wake-up comes at 1.45 - 0.5 = 0.95.
        if (!there) Chapter()._giraffeHandler.Hide();
        RunFor(2.0f);
        const float sleep =
            *timeline.AtFirst(EventName::CharacterAnimationStart, Carries(HangoverSleep));
        EXPECT_TRUE(
            timeline.Matches(sleep, {{there ? 1.45f : 0.95f, EventName::CharacterAnimationStart,
                                      Carries(HangoverWakeUp)}}));
    }
}

// The level loaded again in the same run with no card used: the player begs at once.
TEST_F(HangoverTest, ASecondVisitInTheSameRunSkipsTheIntro) {
    PlayIntro();
    timeline.Clear();
    // The level is loaded without a stop and without erasing anything, so what the run remembers
    // of the intro carries over. The static entry flag is part of that.
    game::LevelFlow::LoadLevel();
    ASSERT_TRUE(PlayToLevelBegin(watch));
    Step();
    EXPECT_FALSE(Held());
    EXPECT_TRUE(Chapter()._cameraIdle->activeSelf());
    // He is put at the begging point, not walked there: the distance is tested after a single
    // step, and no movement event may follow.
    EXPECT_LT(glm::distance(Chapter()._player->position(), Chapter()._pointBeg->position()), 0.01f);
    RunFor(3.0f);
    EXPECT_EQ(timeline.Count(EventName::ShowTalkingBalloon), 0);
    EXPECT_EQ(timeline.Count(EventName::CharacterMovement), 0);
    EXPECT_EQ(State(), kWrecked);
}

// A restart with cards used: each handler shows its saved result at once, with no intro, no
// shot, no line and no effect.
TEST_F(HangoverTest, ARestartShowsEachSavedSceneAtOnce) {
    struct Case {
        std::vector<std::string> done;
        std::vector<std::string> keys;
        SceneState state;
    };
    // The first case differs from the wrecked house in the giraffe and the lamp alone. In the
    // second, the guests count 0 and 0, since a restart shows them gone and not standing about,
    // and the man is gone as well, while the giraffe stays because its card is still open.
    const std::vector<Case> cases{
        {{kHideTheGiraffe},
         {"Hangover_IsGiraffeHidden"},
         {true, false, true, false, true, false, 5, 0, false, true, true}},
        {{kHouseKeeping, kWakePeopleUp, kFireTheCannon},
         {"Hangover_IsHouseCleaned", "Hangover_DidCrowdWakeUp", "Hangover_IsCannonShooted"},
         {false, true, false, true, false, false, 0, 0, true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys.front());
        Stop();
        saved.EraseAll();
        timeline.Clear();
        StartHangover(c.done, c.keys);
        // One step and no more, so a result that came in after a delay would fail here.
        Step();
        EXPECT_EQ(State(), c.state);
        // Keys that belong to used cards have to survive the start. This is the other side of the
        // fresh chapter, where the same keys are deleted.
        for (const std::string& key : c.keys) EXPECT_EQ(engine::PrefsStore::GetInt(key), 1) << key;
        EXPECT_FALSE(Held());
        EXPECT_TRUE(Chapter()._cameraIdle->activeSelf());
        RunFor(2.0f);
        EXPECT_EQ(timeline.Count(EventName::ShowTalkingBalloon), 0);
        EXPECT_EQ(timeline.Count(EventName::SetCardUnlockCamera), 0);
        // A null instance means that no smoke has been made at all, which is stronger than finding
        // one that is not playing.
        EXPECT_EQ(Chapter()._particleHandler._instantiatedSmoke.instance(), nullptr);
    }
}

// The cleaner's scene: the house tidy half a second in, the cleaner gone at three seconds, the
// look at the hanging man once after the first card, sparkles, then back to begging.
TEST_F(HangoverTest, TheFirstCardCleansTheHouseThenShowsTheHangingManOnce) {
    PlayIntro();
    auto& chapter = Chapter();
    // PayAndAwait gives the time of the purchase, and the offsets in this test count from it.
    const float start = PayAndAwait(timeline, kHouseKeeping, EventName::StoryCardBought);
    engine::Transform& cleaner = chapter._houseKeeping._cleaner->transform();
    EXPECT_TRUE(cleaner.gameObject().activeSelf());
    // Two looks close around the half second: at 0.45 the floor is still damaged, at 0.55 the
    // house is tidy. This pins the moment without asking for an exact frame.
    RunFor(0.45f);
    EXPECT_TRUE(State().damagedFloor);
    RunFor(0.1f);
    EXPECT_EQ(State(),
              (SceneState{false, true, false, true, false, true, 5, 0, true, false, true}));
    // The result is saved while the scene still runs, well before the cleaner has left, so a
    // restart from here on would show the tidy house.
    EXPECT_EQ(engine::PrefsStore::GetInt("Hangover_IsHouseCleaned"), 1);
    ASSERT_TRUE(RunUntil([&] { return !cleaner.gameObject().activeSelf(); }, 3.0f));
    EXPECT_NEAR(engine::Time::time() - start, 3.0f, 0.05f);
    // The transform can still be read after the object is hidden, so this shows that he reached
    // the last point of his path before he vanished.
    EXPECT_LT(
        glm::distance(cleaner.position(), chapter._houseKeeping._cleanerPath.back()->position()),
        0.01f);
    ASSERT_TRUE(RunUntil([&] { return !Held(); }, 12.0f));
    engine::Transform& man = chapter._cannonHandler._hangingManAnimator->transform();
    // The look at the man starts at 2.5, while the cleaner is still walking until 3.0, so the two
    // run side by side. The shot holds for two seconds, and the walk back follows at 4.5.
    EXPECT_TRUE(timeline.Matches(
        start, {
                   {0.0f, EventName::SetCardUnlockCamera, On(cleaner)},
                   {2.5f, EventName::SetCardUnlockCamera, On(man)},
                   {2.5f, EventName::ShowTalkingBalloon, Says("PLEASE HELP ME!")},
                   {4.5f, EventName::CharacterMovement, WalksTo(*chapter._pointBeg)},
               }));
    auto* sparkles = chapter._particleHandler._instantiatedCleanedSparkles.instance();
    ASSERT_NE(sparkles, nullptr);
    EXPECT_EQ(sparkles->playCount(), 1);
    EXPECT_EQ(engine::PrefsStore::GetInt("Hangover_IsFocusedToCannonGuy"), 1);

    // The next card does not call for help again.
    PayAndAwait(timeline, kWakePeopleUp, EventName::StoryCardBought);
    // The wait ends when the scene lets begging go, so a call for help later in the scene would
    // have been recorded by the time it is counted.
    ASSERT_TRUE(RunUntil([&] { return !Held(); }, 15.0f));
    EXPECT_TRUE(timeline.AtFirst(EventName::CharacterMovement, WalksTo(*chapter._pointBeg)));
    EXPECT_EQ(HelpCalls(), 0);
}

// Fired first: the man flies, lands, gets up and later walks out; the look at him never comes.
TEST_F(HangoverTest, TheCannonFiredFirstNeverShowsTheHangingMan) {
    PlayIntro();
    auto& cannon = Chapter()._cannonHandler;
    engine::Transform& man = cannon._hangingManAnimator->transform();
    // A copy taken before the shot, because firing moves the cannon and the test needs the place
    // it started from.
    const glm::vec3 rest = cannon._cannon->position();
    const float start = PayAndAwait(timeline, kFireTheCannon, EventName::StoryCardBought);
    // At 0.85 the man is in the air and the cannon is off its place by more than 0.1 but less than
    // 0.49. In flight the wind blows and the man casts no shadow; both are turned round on
    // landing.
    RunFor(0.85f);
    EXPECT_LT(glm::distance(cannon._cannon->position(), rest), 0.49f);
    EXPECT_GT(glm::distance(cannon._cannon->position(), rest), 0.1f);
    EXPECT_TRUE(cannon._windParticle->isEmitting());
    EXPECT_EQ(cannon._hangingManRenderer->shadowCastingMode, engine::ShadowCastingMode::Off);
    // The bump is the sign of the landing. It comes 1.75 after the purchase, and the checks below
    // read the state at that same moment.
    ASSERT_TRUE(RunUntil([&] { return cannon._bumpParticle->isPlaying(); }, 2.0f));
    EXPECT_NEAR(engine::Time::time() - start, 1.75f, 0.05f);
    EXPECT_LT(glm::distance(man.position(), glm::vec3(18.66f, 0.05f, -1.38f)), 0.01f);
    EXPECT_EQ(cannon._hangingManRenderer->shadowCastingMode, engine::ShadowCastingMode::On);
    EXPECT_FALSE(cannon._windParticle->isEmitting());
    // Compared exactly, with no tolerance: the cannon must end on its starting position, or
    // repeated recoils would let it drift.
    EXPECT_EQ(cannon._cannon->position(), rest);
    ASSERT_TRUE(RunUntil([&] { return !Held(); }, 12.0f));
    EXPECT_EQ(cannon._hangingManAnimator->GetCurrentStateName(), "HangoverGetUp");
    // The player's walk back begins with the landing, so he walks while the man is still getting
    // up.
    EXPECT_TRUE(timeline.Matches(
        start, {{0.0f, EventName::SetCardUnlockCamera, On(man)},
                {1.75f, EventName::CharacterMovement, WalksTo(*Chapter()._pointBeg)}}));
    // The man's way out starts some time after begging is released, so nothing holds the player
    // while he leaves. His goal is taken as a range of one unit either side of 17 in x, with z
    // fixed.
    RunFor(2.5f);
    const glm::vec3 exit = cannon._hangingManNavMeshUtility->agent()->destination();
    EXPECT_GE(exit.x, 16.0f);
    EXPECT_LE(exit.x, 18.0f);
    EXPECT_EQ(exit.z, -7.0f);
    ASSERT_TRUE(RunUntil([&] { return !man.gameObject().activeSelf(); }, 15.0f));

    // No later card looks at him.
    PayAndAwait(timeline, kHouseKeeping, EventName::StoryCardBought);
    ASSERT_TRUE(RunUntil([&] { return !Held(); }, 12.0f));
    EXPECT_EQ(HelpCalls(), 0);
    // The key stays missing: the look is skipped because the man has been fired, not because it
    // was marked as given.
    EXPECT_EQ(saved.Find("Hangover_IsFocusedToCannonGuy"), nullptr);
}

// The bells wake the guests one by one into the drunk idles in turn (the fifth back at the
// first), each in a puff of smoke, and each walks out on its side of the player.
TEST_F(HangoverTest, TheBellsWakeTheGuestsInTurnAndTheyWalkOut) {
    // The cleaning is done and the look at the man is marked as given, so the bells' scene is not
    // followed by that shot and its times stand alone.
    StartHangover({kHouseKeeping}, {"Hangover_IsHouseCleaned", "Hangover_IsFocusedToCannonGuy"});
    auto& chapter = Chapter();
    const auto& pairs = chapter._hangoverCrowd._characterPairs;
    RunFor(1.0f);
    const float start = PayAndAwait(timeline, kWakePeopleUp, EventName::StoryCardBought);
    // The bells appear once the player has walked to his place. That walk has no fixed length, so
    // the ringing gets an anchor of its own.
    ASSERT_TRUE(RunUntil([&] { return chapter._bellL->activeSelf(); }, 10.0f));
    const float ring = engine::Time::time();
    EXPECT_TRUE(chapter._bellR->activeSelf());
    std::vector<std::string> idles;
    // Looking up a guest who is not in the map yet adds him as false, which is why the test below
    // can ask about him before he has been seen.
    std::map<std::size_t, bool> woke;
    std::map<std::size_t, bool> right;  // of the player when it woke
    ASSERT_TRUE(RunUntil(
        [&] {
            // The condition runs again as time passes and keeps notes as it goes. It takes down a
            // guest the first time he is found active, so the order of idles is the order of
            // waking.
            for (std::size_t i = 0; i < pairs.size(); ++i) {
                engine::GameObject& guest = pairs[i].AnimatorOfDynamicCharacter->gameObject();
                if (!guest.activeSelf() || woke[i]) continue;
                woke[i] = true;
                EXPECT_FALSE(pairs[i].RendererOfStaticMesh->enabled());
                const engine::Animator& animator = *pairs[i].AnimatorOfDynamicCharacter;
                // During a blend the current state is still the one being left, so the idle he was
                // given is the next state. Outside a blend it is the current one.
                idles.push_back(animator.IsInTransition(0)
                                    ? animator.GetNextAnimatorStateInfo(0).name
                                    : animator.GetCurrentStateName());
                // The side is noted at waking because the guests and the player move afterwards,
                // and the way out is chosen from where they stood then.
                right[i] = animator.transform().position().x > chapter._player->position().x;
            }
            return idles.size() == pairs.size();
        },
        8.0f));
    EXPECT_EQ(idles, (std::vector<std::string>{"DrunkIdle1", "DrunkIdle2", "DrunkIdle3",
                                               "DrunkIdle4", "DrunkIdle1"}));
    // The guests share one smoke object that is played again for each of them, so five guests give
    // a play count of 5 on a single instance.
    EXPECT_EQ(chapter._particleHandler._instantiatedSmoke.instance()->playCount(), 5);
    EXPECT_EQ(engine::PrefsStore::GetInt("Hangover_DidCrowdWakeUp"), 1);
    ASSERT_TRUE(RunUntil([&] { return !Held(); }, 10.0f));
    EXPECT_FALSE(chapter._bellL->activeSelf());
    EXPECT_FALSE(chapter._bellR->activeSelf());
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        // Guests on the right make for x between 19 and 21, the others for 15 to 17. The ranges do
        // not overlap, so a guest sent to the wrong side fails.
        const float x = pairs[i].NavMeshUtilityOfDynamicCharacter->agent()->destination().x;
        EXPECT_GE(x, right[i] ? 19.0f : 15.0f) << i;
        EXPECT_LE(x, right[i] ? 21.0f : 17.0f) << i;
    }
    const float walk =
        *timeline.AtFirst(EventName::CharacterMovement, WalksTo(*chapter._pointWakeUpPeople));
    EXPECT_TRUE(timeline.Matches(
        walk, {{0.0f, EventName::SetCardUnlockCamera, On(*chapter._pointWakeUpPeople)}}));
    EXPECT_GE(walk, start);
    // The shout and the ringing start together with the bells, and the player turns back five
    // seconds later.
    EXPECT_TRUE(timeline.Matches(
        ring, {{0.0f, EventName::ShowTalkingBalloon, Says("WAKE UP!!!")},
               {0.0f, EventName::CharacterAnimationStart, Carries(RingTheBell)},
               {5.0f, EventName::CharacterMovement, WalksTo(*chapter._pointBeg)}}));
    // The player was let go before the guests were gone, so their leaving is waited for
    // separately. One who is still active is enough to keep waiting.
    ASSERT_TRUE(RunUntil(
        [&] {
            for (const auto& pair : pairs)
                if (pair.AnimatorOfDynamicCharacter->gameObject().activeSelf()) return false;
            return true;
        },
        20.0f));
}

// The last card: the look at the man is not shown again (the keys are read before they go), the
// story is released without a walk, then the landlord, the landlady and the next level.
TEST_F(HangoverTest, TheLastCardHandsOverToTheLandlordAndTheNextLevel) {
    struct Case {
        const char* last;
        std::vector<std::string> done;
        std::vector<std::string> keys;
    };
    // Each case leaves one card open, and none saves that the look at the man was given. In the
    // last two it is the cannon's key alone that rules the look out, so if the keys were deleted
    // before being read, the call for help would show up here.
    const std::vector<Case> cases{
        {kFireTheCannon,
         {kHouseKeeping, kWakePeopleUp, kHideTheGiraffe},
         {"Hangover_IsHouseCleaned", "Hangover_DidCrowdWakeUp", "Hangover_IsGiraffeHidden"}},
        {kHouseKeeping,
         {kFireTheCannon, kWakePeopleUp, kHideTheGiraffe},
         {"Hangover_IsCannonShooted", "Hangover_DidCrowdWakeUp", "Hangover_IsGiraffeHidden"}},
        {kHideTheGiraffe,
         {kHouseKeeping, kWakePeopleUp, kFireTheCannon},
         {"Hangover_IsHouseCleaned", "Hangover_DidCrowdWakeUp", "Hangover_IsCannonShooted"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last);
        Stop();
        saved.EraseAll();
        timeline.Clear();
        StartHangover(c.done, c.keys);
        RunFor(1.0f);
        auto& chapter = Chapter();
        PayAndAwait(timeline, c.last, EventName::StoryCardBought);
        // The level ends soon after the purchase, while the card's own scene is still to play.
        ASSERT_TRUE(RunUntil([&] { return timeline.Count(EventName::LevelEnd) > 0; }, 3.0f));
        const float end = *timeline.At(EventName::LevelEnd);
        // This compares pointers and not text. It works because the cases are filled from the same
        // constants, so keep literals out of the table.
        if (c.last == kHideTheGiraffe) {
            // The giraffe goes in a puff of smoke a second in, a lamp in its place.
            auto& giraffe = chapter._giraffeHandler;
            // Looks at 0.95 and 1.05 after the level's end close around the one second at which
            // the giraffe is swapped for the lamp.
            RunFor(0.95f);
            EXPECT_TRUE(giraffe._giraffe->activeSelf());
            RunFor(0.1f);
            EXPECT_FALSE(giraffe._giraffe->activeSelf());
            EXPECT_TRUE(giraffe._camoLamp->activeSelf());
            auto* smoke = chapter._particleHandler._instantiatedSmoke.instance();
            ASSERT_NE(smoke, nullptr);
            EXPECT_EQ(smoke->transform().position(), giraffe._pointGiraffe->position());
            EXPECT_EQ(smoke->transform().localScale(), glm::vec3(2.0f));
            EXPECT_TRUE(
                timeline.AtFirst(EventName::SetCardUnlockCamera, On(*giraffe._pointGiraffe)));
        }
        ASSERT_TRUE(RunUntil([&] { return chapter._landlord->gameObject().activeSelf(); }, 12.0f));
        const float landlord = engine::Time::time();
        // A lower bound only, since the scenes of the three cards differ in length and the
        // landlord waits for them.
        EXPECT_GE(landlord - end, 1.1f);
        // The card's scene let go of the story before, and walked nowhere.
        const auto released = timeline.Payloads<bool>(EventName::StoryOngoing);
        // At least two values are needed before the last but one is read; with fewer, the unsigned
        // index would wrap round. False then true means the card's scene released the story and
        // the ending took hold of it again.
        ASSERT_GE(released.size(), 2u);
        EXPECT_FALSE(released[released.size() - 2]);
        EXPECT_TRUE(released.back());
        EXPECT_EQ(timeline.Count(EventName::CharacterMovement), 0);
        EXPECT_EQ(HelpCalls(), 0);
        // All five keys are gone by the time the landlord shows, so a later play of this level
        // starts from the wrecked house.
        for (const char* key : kKeys) EXPECT_EQ(saved.Find(key), nullptr) << key;

        ASSERT_TRUE(RunUntil([&] { return timeline.Count(EventName::UIFade) > 0; }, 20.0f));
        const float clean = *timeline.AtFirst(EventName::ShowTalkingBalloon, Says("CLEAN ENOUGH!"));
        EXPECT_NEAR(clean - landlord, 2.0f, 0.05f);
        EXPECT_TRUE(
            timeline.Matches(clean, {{2.0f, EventName::ShowTalkingBalloon, Says("THANKS!")}}));
        const float beach = *timeline.AtFirst(EventName::ShowTalkingBalloon,
                                              Says("DO YOU WANT TO GO TO THE BEACH?"));
        // Question, answer and fade are two seconds apart. The 3.0 is the value the fade carries,
        // not a time on this scale.
        EXPECT_TRUE(timeline.Matches(
            beach,
            {{0.0f, EventName::SetCardUnlockCamera, On(chapter._landladyHelper->transform())},
             {2.0f, EventName::ShowTalkingBalloon, Says("ABSOLUTELY!")},
             {4.0f, EventName::UIFade, Carries(3.0f)}}));
        // The landlady must stand one unit along x from wherever the player is, as he was not
        // walked to a fixed point.
        EXPECT_LT(glm::distance(chapter._landladyHelper->transform().position(),
                                chapter._player->position() + glm::vec3(1.0f, 0.0f, 0.0f)),
                  0.2f);
        ASSERT_TRUE(RunUntil([] { return shell_tests::ActiveScene() == "Level13_Beach"; }, 5.0f));
        // The entry flag has to be down again after the change of level, or the next chapter would
        // take its own intro as already played.
        EXPECT_FALSE(game::StoryBase::IsCinematicEntryPassed());
    }
}

// The mends: a cleaner path too short to walk leaves the cleaner where he stands and hides him
// after the walk's time; a jump killed in the air ends the cannon's wait a second after it.
TEST_F(HangoverTest, AShortCleanerPathAndAKilledJumpDoNotHoldTheirScenes) {
    StartHangover({kWakePeopleUp}, {"Hangover_DidCrowdWakeUp", "Hangover_IsFocusedToCannonGuy"});
    RunFor(1.0f);
    auto& chapter = Chapter();
    auto& house = chapter._houseKeeping;
    // One point gives no stretch to walk along. The path is cut before the card is paid, so the
    // scene meets it short from its start.
    house._cleanerPath.resize(1);
    engine::Transform& cleaner = house._cleaner->transform();
    const glm::vec3 stood = cleaner.position();
    const float start = PayAndAwait(timeline, kHouseKeeping, EventName::StoryCardBought);
    // The house still turns tidy at half a second, which shows that this step does not hang on the
    // walk.
    RunFor(0.55f);
    EXPECT_TRUE(house._fixedFloor->activeSelf());
    EXPECT_TRUE(cleaner.gameObject().activeSelf());
    ASSERT_TRUE(RunUntil([&] { return !cleaner.gameObject().activeSelf(); }, 3.0f));
    EXPECT_NEAR(engine::Time::time() - start, 3.0f, 0.05f);
    // Exact equality: he must not have been moved at all, not even to the one point that is left.
    EXPECT_EQ(cleaner.position(), stood);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "cleaner"));
    ASSERT_TRUE(RunUntil([&] { return !Held(); }, 10.0f));

    auto& cannon = chapter._cannonHandler;
    engine::Transform& man = cannon._hangingManAnimator->transform();
    const float fired = PayAndAwait(timeline, kFireTheCannon, EventName::StoryCardBought);
    // One second after the purchase the man is in the air, since the landing is due at 1.75.
    // Killing his tween now means that the landing never reports back.
    RunFor(1.0f);
    engine::Tweens::Kill(man);
    ASSERT_TRUE(RunUntil(
        [&] {
            return timeline
                .AtFirst(EventName::CharacterMovement, WalksTo(*chapter._pointBeg), fired)
                .has_value();
        },
        5.0f));
    // The scene gives up at 2.75, one second after the landing was due at 1.75, and the player
    // walks back as usual. The bump must stay silent, since it belongs to a real landing.
    EXPECT_NEAR(engine::Time::time() - fired, 0.75f + 2.0f, 0.05f);
    EXPECT_FALSE(cannon._bumpParticle->isPlaying());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "never landed"));
}

}  // namespace
