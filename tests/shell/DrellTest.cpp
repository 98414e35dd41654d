#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Haptics.h"
#include "engine/save/PrefsStore.h"
#include "game/economy/BegController.h"
#include "game/economy/SpawnMoneyOnGridParameters.h"
#include "game/hud/Drell.h"
#include "game/shell/GameLoop.h"
#include "game/shell/ScreenMessage.h"
#include "tests/shell/ShellRun.h"
#include "tests/support/EngineFixture.h"

#include <algorithm>
#include <vector>

namespace {

using engine::Input;
using engine::Time;
using game::EventName;
using shell_tests::ActiveScene;

// The hidden gestures in the game as it ships, played with several fingers at once.
class DrellTest : public shell_tests::GameRun {
protected:
    void PlayToLevel() {
        Start();
        ASSERT_TRUE(PlayToLevelBegin(watch));
    }

    // Fingers 0..count-1 down side by side in the middle of the street, held for seconds.
    void Hold(int count, float seconds) {
        for (int f = 0; f < count; ++f) Input::Press(f, kStreet + glm::vec2(60 * f, 0));
        RunFor(seconds);
        for (int f = 0; f < count; ++f) Input::Release(f);
        Step();
    }
    void Tap(int fingers) { Hold(fingers, 2 * kDt); }
    // A one-finger swipe across a third of the screen.
    void Swipe(game::TouchType direction) {
        const glm::vec2 step{direction == game::TouchType::SwipeRight ? 60.0f : -60.0f, 0.0f};
        glm::vec2 at = kStreet;
        Input::Press(0, at);
        Step();
        for (int i = 0; i < 6; ++i) {
            at += step;
            Input::Move(0, at);
            Step();
        }
        Input::Release(0);
        Step(3);
    }
    // Holds four fingers long enough to toggle the speed: a little over 4 s of summed finger time.
    void ToggleSpeed() { Hold(4, 1.1f); }

    static constexpr glm::vec2 kStreet{420, 1100};
    shell_tests::LevelBeginWatch watch;
    testing_support::BusRecorder bus{
        {EventName::ScreenMessage, EventName::SpawnMoneyOnGrid, EventName::BegTap}};
};

TEST_F(DrellTest, AFourFingerHoldTriplesTheSpeedAndTheNextOneRestoresIt) {
    PlayToLevel();
    Hold(4, 0.9f);
    EXPECT_EQ(Time::timeScale(), 1.0f) << "not yet";
    Hold(3, 2.0f);
    EXPECT_EQ(Time::timeScale(), 1.0f) << "three fingers are no gesture";
    ToggleSpeed();
    EXPECT_EQ(Time::timeScale(), 3.0f);
    EXPECT_EQ(engine::Haptics::Played().back(), engine::HapticPattern::SoftImpact);
    Hold(4, 4.0f);
    EXPECT_EQ(Time::timeScale(), 1.0f) << "one toggle per hold, however long";
    ToggleSpeed();
    EXPECT_EQ(Time::timeScale(), 3.0f);
}

TEST_F(DrellTest, SwipeCodesSkipToTheNextLevelAndBack) {
    PlayToLevel();
    using game::TouchType;
    // Unarmed, the code does nothing.
    for (TouchType t : {TouchType::SwipeRight, TouchType::SwipeRight, TouchType::SwipeLeft,
                        TouchType::SwipeRight})
        Swipe(t);
    Step(5);
    EXPECT_EQ(game::GameLoop::Level(), 1);

    ToggleSpeed();
    ToggleSpeed();
    ASSERT_EQ(Time::timeScale(), 1.0f);
    // Right, Left breaks the code; the Left is not the start of another.
    for (TouchType t : {TouchType::SwipeRight, TouchType::SwipeLeft, TouchType::SwipeRight,
                        TouchType::SwipeRight, TouchType::SwipeLeft})
        Swipe(t);
    EXPECT_EQ(game::GameLoop::Level(), 1);
    const std::size_t begins = watch.Begins().size();
    Swipe(TouchType::SwipeRight);
    ASSERT_TRUE(RunUntil([&] { return watch.Begins().size() > begins; }));
    EXPECT_EQ(game::GameLoop::Level(), 2);
    EXPECT_EQ(ActiveScene(), "Level02_Restaurant");
    EXPECT_EQ(engine::PrefsStore::GetInt("CurrentLevel"), 2);

    // The new scene's gestures arm afresh.
    ToggleSpeed();
    ToggleSpeed();
    const std::size_t again = watch.Begins().size();
    for (TouchType t :
         {TouchType::SwipeLeft, TouchType::SwipeLeft, TouchType::SwipeRight, TouchType::SwipeLeft})
        Swipe(t);
    ASSERT_TRUE(RunUntil([&] { return watch.Begins().size() > again; }));
    EXPECT_EQ(game::GameLoop::Level(), 1);
    EXPECT_EQ(ActiveScene(), "Level01_RestaurantEntrance");
}

TEST_F(DrellTest, FiveQuickFiveFingerTapsDuringAStoryGiveTheSignatureANoteAndBegTaps) {
    PlayToLevel();
    ToggleSpeed();
    ToggleSpeed();
    auto fiveTaps = [&](float gap) {
        for (int i = 0; i < 5; ++i) {
            Tap(5);
            RunFor(gap);
        }
    };
    // Begging, no story running: nothing.
    ASSERT_TRUE(RunUntil([] { return !game::BegController::IsStoryOngoing(); }, 30.0f));
    bus.Clear();
    fiveTaps(0.8f);
    EXPECT_EQ(bus.Count(EventName::ScreenMessage), 0);

    game::BegController::SetIsStoryOngoing(true);
    // Too slow: every tap starts the count again.
    fiveTaps(1.2f);
    EXPECT_EQ(bus.Count(EventName::ScreenMessage), 0);
    bus.Clear();
    fiveTaps(0.8f);
    // The taps may complete a quest too, which says so in a message of its own.
    const auto quests = std::ranges::count_if(bus.Raises(), [](const auto& r) {
        return r.name == EventName::ScreenMessage &&
               r.payload.template As<game::ScreenMessageParameters>().message ==
                   "A QUEST COMPLETED";
    });
    ASSERT_EQ(bus.Count(EventName::ScreenMessage) - quests, 1);
    // In one go: the signature, the note, the hundred taps.
    const auto& raises = bus.Raises();
    const auto shown = std::ranges::find_if(
        raises, [](const auto& r) { return r.name == EventName::ScreenMessage; });
    ASSERT_GE(raises.end() - shown, 2 + game::Drell::kBegTaps);
    const auto& message = shown->payload.As<game::ScreenMessageParameters>();
    EXPECT_EQ(message.message.size(), 18u);
    EXPECT_EQ(message.duration, 1.0f);
    EXPECT_TRUE(message.isPositive);
    ASSERT_EQ(shown[1].name, EventName::SpawnMoneyOnGrid);
    const auto& note = shown[1].payload.As<game::SpawnMoneyOnGridParameters>();
    EXPECT_EQ(note.situation, game::SpawnMoneySituation::onEmptyGrid);
    EXPECT_EQ(static_cast<int>(note.value), 3) << "the merge ceiling of a fresh game";
    EXPECT_EQ(note.fromPosition, glm::vec3(0.0f));
    EXPECT_EQ(note.gridIndex, 0);
    EXPECT_EQ(note.type, game::SpawnedMoneyType::Unidentified);
    for (int i = 0; i < game::Drell::kBegTaps; ++i) EXPECT_EQ(shown[2 + i].name, EventName::BegTap);
}

}  // namespace
