/*
 * The chapter's script is checked by its timing: a Timeline listens to the bus and stamps each
 * recorded raise with the game time, and the tests play from the splash and compare those stamps
 * with the moment the level began or ended. They cover a new player's intro, the shorter one after
 * a paid card, the wait for a body type, and the outro with its single level end. Times add up
 * over consecutive RunFor calls, so changing one wait shifts every check after it.
 */
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/save/PrefsStore.h"
#include "engine/scene/FindObjects.h"
#include "engine/ui/Text.h"
#include "game/chapters/entrance/Story1_EatInRestaruant.h"
#include "game/economy/BegController.h"
#include "game/services/QVRemoteConfig.h"
#include "game/shell/GameLoop.h"
#include "game/story/BodyTypeSelectionHandler.h"
#include "game/story/CardObject.h"
#include "game/story/CharacterMovementParameters.h"
#include "tests/shell/ShellRun.h"
#include "tests/support/RunHandlers.h"

#include <memory>
#include <optional>
#include <vector>

namespace {

using game::EventName;
using shell_tests::LevelBeginWatch;
using shell_tests::Object;

// Every raise of the chapter's members with the game time it came at.
class Timeline {
public:
    struct Entry {
        float at;
        EventName name;
        game::Payload payload;
    };
    // A handler receives the payload but not the event's name, so each name gets its own Tap. The
    // handlers keep the Tap's address; holding each one by unique_ptr keeps that address fixed
    // while the vector grows.
    Timeline() {
        for (EventName name : kNames) {
            taps_.push_back(std::make_unique<Tap>(Tap{this, name}));
            handlers_.Add(name, game::Handler::Of<&Tap::OnRaise>(taps_.back().get()));
        }
    }
    // The taps point back at this object, so a copy's taps would go on writing into the original.
    Timeline(const Timeline&) = delete;
    Timeline& operator=(const Timeline&) = delete;
    // Drops the entries only; the handlers stay and go on recording.
    void Clear() { entries_.clear(); }

    // The time of the n-th raise of the member (from 0); empty when there was none.
    std::optional<float> At(EventName name, int n = 0) const {
        // The count goes down only on a matching name, because && skips n-- otherwise. With n = 1
        // the first match turns it to 0 and the second one is returned.
        for (const Entry& e : entries_)
            if (e.name == name && n-- == 0) return e.at;
        return std::nullopt;
    }
    int Count(EventName name) const {
        int count = 0;
        for (const Entry& e : entries_) count += e.name == name;
        return count;
    }
    // Returns copies, which stay valid when more raises arrive or the timeline is cleared.
    std::vector<Entry> Of(EventName name) const {
        std::vector<Entry> found;
        for (const Entry& e : entries_)
            if (e.name == name) found.push_back(e);
        return found;
    }

private:
    // Only these names are recorded. Any other reads as never raised, so a check for zero raises
    // means something only for a name in this list.
    static constexpr EventName kNames[] = {
        EventName::StoryOngoing,
        EventName::SpawnMoneyEnabled,
        EventName::CharacterMovement,
        EventName::BodyGuardNoAnim,
        EventName::BodyGuardYesAnim,
        EventName::RestaurantDoorOpen,
        EventName::CharacterAnimationStart,
        EventName::UIFade,
        EventName::LevelEnd,
    };
    struct Tap {
        Timeline* owner;
        EventName name;
        void OnRaise(const game::Payload& payload) {
            owner->entries_.push_back({engine::Time::time(), name, payload});
        }
    };
    std::vector<std::unique_ptr<Tap>> taps_;
    std::vector<Entry> entries_;
    // Declared last so that it is destroyed first, before the taps its handlers point to and the
    // entries they write.
    testing_support::RunHandlers handlers_;
};

// Chapter one in the game as it ships, from the splash.
class Chapter1Test : public shell_tests::GameRun {
protected:
    // Starts a run with the chapter's bus members recorded from the splash on.
    void StartRecorded() {
        Start();
        timeline.Clear();
    }
    void PlayToChapter() {
        Start();
        ASSERT_TRUE(PlayToLevelBegin(watch));
        ASSERT_EQ(shell_tests::ActiveScene(), "Level01_RestaurantEntrance");
        begun = engine::Time::time();
    }
    float Since() const { return engine::Time::time() - begun; }
    // Looked up at each call, so no reference is kept across a restart or scene change. The
    // chapter's scene has to be loaded.
    static game::Story1_EatInRestaruant& Chapter() {
        return *engine::FindObjectOfType<game::Story1_EatInRestaruant>();
    }
    // Pays the cards on the slots in full, as notes dropped on them would, until the chapter has
    // the required ones.
    void PayRequiredCards() {
        // At most 20 rounds of 3 s, so a chapter that never completes ends the loop after a minute
        // of game time and the caller's checks report it.
        for (int guard = 0; guard < 20 && !Chapter().isCompleted; ++guard) {
            for (game::CardObject* card : engine::FindObjectsOfType<game::CardObject>())
                if (card->isReqiuared && card->CardCurrentValue() < card->CardGoal())
                    card->AddMoneyToCardValue(static_cast<int>(card->CardGoal()));
            // Gives the chapter time to take the payment and bring the next cards before the slots
            // are searched again.
            RunFor(3.0f);
        }
    }
    static std::string BouncerLine() {
        return Object("Bouncer").GetComponentInChildren<engine::Text>(true)->text;
    }

    LevelBeginWatch watch;
    Timeline timeline;
    float begun = 0.0f;
};

TEST_F(Chapter1Test, AFreshPlayerWakesIsTurnedAwayAndBegsAboutTenSecondsLater) {
    PlayToChapter();
    EXPECT_TRUE(game::BegController::IsStoryOngoing());
    // Brackets the wake-up: nothing at 2.5 s, raised by 2.7 s.
    RunFor(2.5f);
    EXPECT_FALSE(timeline.At(EventName::SpawnMoneyEnabled));
    RunFor(0.2f);  // the wake-up
    ASSERT_TRUE(timeline.At(EventName::SpawnMoneyEnabled));
    EXPECT_FALSE(timeline.At(EventName::CharacterMovement));
    // The walk is due at about 2.6 + 0.73 = 3.33 s, and this brings the run to 3.4 s.
    RunFor(0.7f);  // and 11/15 s
    // Reads the timeline again at each call, so the second walk shows up further down.
    const auto walks = [&] { return timeline.Of(EventName::CharacterMovement); };
    ASSERT_EQ(walks().size(), 1u);
    const auto toDoor = walks()[0].payload.As<game::CharacterMovementParameters>();
    EXPECT_EQ(toDoor.target, Chapter().onRestaurantEntrance->position());
    EXPECT_FALSE(toDoor.immediate);

    // Only the flip and the flip back are checked, whichever state the object starts in.
    const bool queueAtFirst = Chapter().chapter1b->activeSelf();
    RunFor(1.05f);
    EXPECT_NE(Chapter().chapter1b->activeSelf(), queueAtFirst);
    RunFor(0.4f);
    EXPECT_EQ(timeline.Count(EventName::BodyGuardNoAnim), 1);
    EXPECT_TRUE(Object("Bouncer").GetComponent<engine::Animator>()->IsTriggerSet("NoTrigger"));
    RunFor(1.1f);
    EXPECT_EQ(BouncerLine(), "YOU NEED TO BE CLEAN!");

    RunFor(1.7f);  // back to the begging spot
    EXPECT_EQ(Chapter().chapter1b->activeSelf(), queueAtFirst);
    ASSERT_EQ(walks().size(), 2u);
    EXPECT_EQ(walks()[1].payload.As<game::CharacterMovementParameters>().target,
              Chapter().onFirstPlace->position());
    EXPECT_TRUE(game::BegController::IsStoryOngoing());
    RunFor(2.9f);
    EXPECT_FALSE(game::BegController::IsStoryOngoing());
    // Index 1 is the second raise, as the first came with the wake-up. The recorded time is used,
    // since by now the run is at about 10.55 s.
    EXPECT_NEAR(*timeline.At(EventName::SpawnMoneyEnabled, 1) - begun, 10.25f, 0.05f);
    EXPECT_TRUE(game::StoryBase::IsCinematicEntryPassed());
}

TEST_F(Chapter1Test, WithACardAlreadyPaidThePlayerBegsAfterWakingUp) {
    PlayToChapter();
    // Gets past the intro, which ends at about 10.25 s.
    RunFor(11.0f);
    for (game::CardObject* card : engine::FindObjectsOfType<game::CardObject>())
        if (card->TaskName() == "Chapter1_WashFace") card->AddMoneyToCardValue(10);
    RunFor(3.0f);
    // The second run depends on this: without saved progress it would be a new player's again.
    ASSERT_EQ(game::StoryBase::ProgressCount(), 1);
    Restart();
    // Forgets the first run's raises, so the zero counts below speak of the second run alone.
    timeline.Clear();
    ASSERT_TRUE(PlayToLevelBegin(watch));
    begun = engine::Time::time();
    EXPECT_EQ(game::StoryBase::ProgressCount(), 1);
    RunFor(3.0f);
    // The flag may be raised more than once; the last raise decides whether the story still runs.
    const auto flags = timeline.Of(EventName::StoryOngoing);
    ASSERT_FALSE(flags.empty());
    EXPECT_FALSE(flags.back().payload.As<bool>());
    // Begging starts right at the wake-up, 2.6 s in, instead of after the walk to the door and
    // back.
    EXPECT_NEAR(flags.back().at - begun, 2.6f, 0.05f);
    EXPECT_EQ(timeline.Count(EventName::BodyGuardNoAnim), 0);
    EXPECT_EQ(timeline.Count(EventName::SpawnMoneyEnabled), 0);
}

TEST_F(Chapter1Test, TheBodyTypeChoiceHoldsTheIntroUntilAChoiceIsSaved) {
    Start();
    // Set between the start and the level begin, so the choice is already enabled when the
    // chapter's intro runs; PlayToChapter would leave no room for it.
    game::QVRemoteConfig::SetEnableGender(true);
    ASSERT_TRUE(PlayToLevelBegin(watch));
    engine::GameObject& panel = Object("BodyTypeSelection");
    auto& choice = *panel.GetComponent<game::BodyTypeSelectionHandler>();
    RunFor(3.5f);
    EXPECT_FALSE(choice._container->activeSelf());
    RunFor(0.2f);
    EXPECT_TRUE(choice._container->activeSelf());
    RunFor(5.0f);
    // By now 8.7 s have passed, far beyond the 2.6 s at which the wake-up raises this without a
    // choice to make.
    EXPECT_EQ(timeline.Count(EventName::SpawnMoneyEnabled), 0);  // waiting, however long
    // Written straight to the save, with no button pressed: the saved value alone releases the
    // intro, within two frames.
    saved.Put("IsBodyTypeSelected", 1);
    Step(2);
    EXPECT_EQ(timeline.Count(EventName::SpawnMoneyEnabled), 1);
}

TEST_F(Chapter1Test, TheRequiredCardsEndTheLevelOnceAndTheOutroLoadsTheNextLevel) {
    PlayToChapter();
    RunFor(11.0f);
    PayRequiredCards();
    ASSERT_TRUE(Chapter().isCompleted);
    const float ended = *timeline.At(EventName::LevelEnd);
    // The next level is saved before the outro has played, so a restart during the outro does not
    // depend on its end.
    EXPECT_EQ(engine::PrefsStore::GetInt("CurrentLevel", 1), 2);
    ASSERT_TRUE(RunUntil([&] { return watch.Begins().size() == 2; }, 20.0f));
    EXPECT_EQ(timeline.Count(EventName::LevelEnd), 1);
    EXPECT_EQ(timeline.Count(EventName::BodyGuardYesAnim), 1);
    EXPECT_EQ(timeline.Count(EventName::UIFade), 1);
    EXPECT_EQ(timeline.Of(EventName::UIFade)[0].payload.As<float>(), 4.0f);
    EXPECT_EQ(watch.Begins().back(), (LevelBeginWatch::Begin{2, "Level02_Restaurant"}));
    // The last card's activity waits 1 s, then the outro's 8.2 s.
    EXPECT_NEAR(engine::Time::time() - ended, 9.2f, 0.6f);
}

// A second completion during the outro does not end the level again: the outro starts over from
// its first wait, with the new delay.
TEST_F(Chapter1Test, ASecondCompletionRestartsTheOutroWithoutEndingTheLevelAgain) {
    PlayToChapter();
    RunFor(11.0f);
    PayRequiredCards();
    const float ended = *timeline.At(EventName::LevelEnd);
    // Paying may already have used up part of these 3 s, so the wait is measured from the level's
    // end. The first outro's bouncer would come at 1 + 3.1 = 4.1 s, so it is still pending here.
    ASSERT_TRUE(RunUntil([&] { return engine::Time::time() - ended >= 3.0f; }, 5.0f));
    ASSERT_EQ(timeline.Count(EventName::BodyGuardYesAnim), 0);
    const float again = engine::Time::time();
    // The payload is the delay before the outro: 0.5 s here in place of the last card's 1 s.
    game::Events::InvokeEvent(EventName::CardTasksCompleted, 0.5f);
    ASSERT_TRUE(RunUntil([&] { return watch.Begins().size() == 2; }, 20.0f));
    EXPECT_EQ(timeline.Count(EventName::LevelEnd), 1);
    EXPECT_EQ(engine::PrefsStore::GetInt("CurrentLevel", 1), 2);
    EXPECT_EQ(watch.Begins().back(), (LevelBeginWatch::Begin{2, "Level02_Restaurant"}));
    // Had the first run gone on, it would have raised this at about 4.1 s after the level's end
    // and the second at about 6.6 s, making two.
    EXPECT_EQ(timeline.Count(EventName::BodyGuardYesAnim), 1) << "the first run was stopped";
    EXPECT_EQ(timeline.Count(EventName::UIFade), 1);
    EXPECT_NEAR(*timeline.At(EventName::BodyGuardYesAnim) - again, 0.5f + 3.1f, 0.1f);
    EXPECT_NEAR(engine::Time::time() - again, 0.5f + 8.2f, 0.6f);
}

TEST_F(Chapter1Test, FromTheCompletionToTheSceneChangeNoStoryFlagGap) {
    PlayToChapter();
    RunFor(11.0f);
    PayRequiredCards();
    const float ended = *timeline.At(EventName::LevelEnd);
    // Before the level's end the flag is rightly false while the player begs, so only raises from
    // then on count.
    for (const auto& e : timeline.Of(EventName::StoryOngoing))
        if (e.at >= ended) {
            EXPECT_TRUE(e.payload.As<bool>()) << "at " << e.at;
        }
    // The loop passes when nothing was raised after the end, so the current state is checked too.
    EXPECT_TRUE(game::BegController::IsStoryOngoing());
}

}  // namespace
