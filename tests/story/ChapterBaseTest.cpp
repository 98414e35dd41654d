/*
 * Follows a chapter from its intro through the required cards to the outro and the loading of the
 * next scene. Tests pay cards or raise the completion event directly, then let time run in small
 * amounts to see when the level number, the counters of the chapter and the active scene change.
 * The level number moves on when the chapter ends, before the scene does, so the two are checked
 * apart. Saved flags carry progress from one start to the next, and are erased where a test needs
 * a fresh chapter. Two small helpers at the end answer and await a walk of the player.
 */
#include "engine/core/Log.h"
#include "engine/save/PrefsStore.h"
#include "game/framework/SaveKeys.h"
#include "game/services/QVRemoteConfig.h"
#include "game/shell/GameLoop.h"
#include "game/story/CharacterMovementParameters.h"
#include "tests/story/StoryRun.h"
#include "tests/support/EngineFixture.h"

namespace story_tests {
namespace {

using game::EventName;

class ChapterBaseTest : public StoryRunFixture {};

TEST_F(ChapterBaseTest, TheRequiredCardsEndTheLevelOnceAndTheOutroLoadsTheNextScene) {
    StartLevel();
    ASSERT_EQ(ActiveScene(), "Level01");
    EXPECT_EQ(Chapter().intros, 1);
    testing_support::BusRecorder bus({EventName::LevelEnd, EventName::CardTasksCompleted});

    PayOff("Sample_Haircut");
    PayOff("Sample_Shoes");
    EXPECT_EQ(game::StoryBase::ProgressCount(), 2);
    EXPECT_EQ(bus.Count(EventName::LevelEnd), 0);

    // The third requirement, and an optional card paid right after it: two completions.
    Card("Sample_Suit")->AddMoneyToCardValue(60);
    // Both cards are paid with no frame in between, so the second completion arrives while the
    // chapter is already ending.
    Card("Sample_Car")->AddMoneyToCardValue(200);
    RunFor(0.8f);
    EXPECT_EQ(bus.Count(EventName::CardTasksCompleted), 2);
    EXPECT_EQ(bus.Count(EventName::LevelEnd), 1) << "the base ends the level once";
    EXPECT_EQ(Chapter().outros, 2) << "the chapter hears both";
    // The level number is already 2 here although Level01 is still the active scene.
    EXPECT_EQ(game::GameLoop::Level(), 2);

    // The outro waits out the card's 1 s delay, then the next level's scene loads.
    RunFor(0.9f);
    EXPECT_EQ(ActiveScene(), "Level01");
    RunFor(0.2f);
    EXPECT_EQ(ActiveScene(), "Level02");
    // The second completion must not move the level on to 3.
    EXPECT_EQ(game::GameLoop::Level(), 2);
}

TEST_F(ChapterBaseTest, ACompletionCarriesTheActivityDelayAndAWrongPayloadStillEndsTheChapter) {
    setup.requiredCardToEnd = 1;
    StartLevel();
    testing_support::BusRecorder bus({EventName::CardTasksCompleted, EventName::LevelEnd});
    PayOff("Sample_Haircut");
    EXPECT_FLOAT_EQ(bus.Last(EventName::CardTasksCompleted).As<float>(), 1.0f);

    // A completion whose payload is no float: the level ends and the outro plays at once.
    saved.EraseAll();
    // With the flags erased the restarted chapter has no progress, so the level end recorded below
    // comes from the event raised by hand.
    Restart();
    RunFor(0.7f);
    bus.Clear();
    engine::LogCapture warnings;
    // The payload is the integer 1, not a float. It is not read as a 1 s delay: the next scene is
    // there after 0.1 s.
    game::Events::InvokeEvent(EventName::CardTasksCompleted, 1);
    EXPECT_TRUE(warnings.Contains(engine::LogLevel::Warning, "no float delay"));
    EXPECT_EQ(bus.Count(EventName::LevelEnd), 1);
    RunFor(0.1f);
    EXPECT_EQ(ActiveScene(), "Level02");
}

TEST_F(ChapterBaseTest, TheChapterEndsInTheMetaHouseOnlyWhenItIsSwitchedOn) {
    for (const bool metaHouse : {true, false}) {
        SCOPED_TRACE(metaHouse);
        saved.EraseAll();
        setup.requiredCardToEnd = 1;
        // The chapter asks for the meta house in both passes, so the pass with the switch off
        // shows that its own setting is not enough.
        setup.endInMetaHouse = true;
        StartLevel();
        // Has to be set before the card is paid, since the payment ends the chapter and the
        // destination depends on it.
        game::QVRemoteConfig::SetEnableMetaHouse(metaHouse);
        PayOff("Sample_Haircut");
        RunFor(1.0f);
        EXPECT_EQ(ActiveScene(), metaHouse ? "MetaHouse" : "Level02");
        EXPECT_EQ(engine::PrefsStore::GetInt(game::SaveKeys::WasInMetaHouse), metaHouse ? 1 : 0);
        Stop();
    }
}

TEST_F(ChapterBaseTest, AChapterResumedWithItsTargetPaidCompletesOnItsFirstFrame) {
    // The game stopped after the last required card's done flag, before its activity.
    setup.requiredCardToEnd = 2;
    // Writing the flags straight into the save runs no card activity, so no completion event is on
    // its way. The chapter has to find the reached target of 2 by itself.
    for (const char* card : {"Sample_Haircut", "Sample_Shoes"}) saved.Put(card, 1);
    testing_support::BusRecorder bus({EventName::LevelEnd});
    Start();
    Step();
    EXPECT_EQ(bus.Count(EventName::LevelEnd), 1);
    EXPECT_EQ(game::GameLoop::Level(), 2);
    EXPECT_EQ(Chapter().intros, 0);  // a chapter in progress plays no intro
    EXPECT_EQ(Chapter().outros, 1);
    // There is no activity to wait for, so the outro takes no 1 s delay.
    RunFor(0.1f);
    EXPECT_EQ(ActiveScene(), "Level02");
}

TEST_F(ChapterBaseTest, TheIntroPlaysOnlyUntilTheChapterEnds) {
    setup.requiredCardToEnd = 1;
    StartLevel();
    EXPECT_EQ(Chapter().intros, 1);
    EXPECT_TRUE(game::StoryBase::IsCinematicEntryPassed());
    // Back into the same chapter in this run (from the meta house, an energy game): no intro.
    game::GameLoop::LoadLevel();
    RunFor(0.7f);
    // The reload made a new chapter with its own counter, so 0 means that this chapter played no
    // intro, although the one before it did.
    EXPECT_EQ(Chapter().intros, 0);
    PayOff("Sample_Haircut");
    RunFor(1.0f);
    ASSERT_EQ(ActiveScene(), "Level02");
    // Ending the chapter clears the mark that the intro was seen, so the next level plays its own.
    EXPECT_EQ(Chapter().intros, 1);
}

TEST_F(ChapterBaseTest, LevelTimeCountsScaledTimeFromTheChaptersCreation) {
    StartLevel();
    RunFor(1.0f);
    // The start of the level has already used 0.7 s, and the second run here makes it 1.7 s.
    EXPECT_NEAR(game::StoryBase::LevelTime(), 1.7f, 0.05f);
    engine::Time::SetTimeScale(0.0f);
    RunFor(1.0f);
    EXPECT_NEAR(game::StoryBase::LevelTime(), 1.7f, 0.05f);
    // Time runs again before the reload, so the small value below belongs to a clock that
    // restarted with the new chapter.
    engine::Time::SetTimeScale(1.0f);
    // Set so that the check after the reload can show the new chapter clearing it.
    game::StoryBase::SetIsInSpace(true);
    game::GameLoop::LoadLevel();
    Step(2);
    EXPECT_LT(game::StoryBase::LevelTime(), 0.05f);
    EXPECT_FALSE(game::StoryBase::IsInSpace());
}

// Answers every walk at once, or never.
class Walker {
public:
    explicit Walker(bool arrive) : arrive_(arrive) {
        game::Events::AddEvent(EventName::CharacterMovement, Handler());
    }
    // The registered handler points to this object, so it must be removed before the object goes;
    // for the same reason copying is ruled out. An equal handler is built again to find the entry.
    ~Walker() { game::Events::RemoveEvent(EventName::CharacterMovement, Handler()); }
    Walker(const Walker&) = delete;
    Walker& operator=(const Walker&) = delete;
    std::vector<glm::vec3> targets;

private:
    void OnMove(const game::Payload& payload) {
        const auto& move = payload.As<game::CharacterMovementParameters>();
        targets.push_back(move.target);
        EXPECT_FALSE(move.immediate);
        // Called inside the event itself, so an arriving walk is over before the request returns
        // to the chapter.
        if (arrive_ && move.onComplete) move.onComplete();
    }
    game::Handler Handler() { return game::Handler::Of<&Walker::OnMove>(this); }
    bool arrive_;
};

// Gives the walk a component to run on, since `MovePlayerTo` has to be awaited inside a routine.
class Mover : public engine::Component {
public:
    glm::vec3 target{2.0f, 0.0f, 1.0f};
    bool finished = false;
    void Go(game::StoryBase& chapter) { StartRoutine(Walk(&chapter)); }

private:
    // The routine keeps a plain pointer across frames, so the chapter has to live until the walk
    // ends.
    engine::Routine Walk(game::StoryBase* chapter) {
        co_await chapter->MovePlayerTo(target);
        finished = true;
    }
};

TEST_F(ChapterBaseTest, MovePlayerToFinishesOnArrivalOrGivesUpAfterTenSeconds) {
    for (const bool arrives : {true, false}) {
        SCOPED_TRACE(arrives);
        StartLevel();
        Walker walker(arrives);
        auto& mover = engine::GameObject::Create("Mover").AddComponent<Mover>();
        mover.Go(Chapter());
        ASSERT_EQ(walker.targets.size(), 1u);
        EXPECT_EQ(walker.targets[0], mover.target);
        Step(2);
        EXPECT_EQ(mover.finished, arrives);
        // Without an arrival the walk is still waiting after 9.8 s and a couple of frames, and the
        // next 0.3 s take it past the 10 s limit. An arriving walk was finished within the first
        // two frames.
        RunFor(9.8f);
        EXPECT_EQ(mover.finished, arrives);
        RunFor(0.3f);
        EXPECT_TRUE(mover.finished);
        Stop();
    }
}

}  // namespace
}  // namespace story_tests
