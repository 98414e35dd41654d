/*
 * Checks how raw touches become touch events and how those are read as taps, holds and swipes. A
 * stroke feeds the engine's input, the TouchController raises begin, hold and end events for
 * touches off the UI, and the MultiTouchHandler turns them into an active reading while the finger
 * is held and a decided one at its end. The fixture records both layers on one bus, so a test can
 * see touches raised while nothing is read. Distances are judged against the screen width and
 * durations in seconds, so many expectations depend on the frame length.
 */
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "game/framework/MultiTouchHandler.h"
#include "game/framework/TouchController.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/UiScene.h"

namespace {

using engine::Input;
using game::EventName;
using game::MultiTouchHandler;
using game::TouchType;

class TouchInputTest : public testing_support::EngineFixture {
protected:
    TouchInputTest() {
        Build([&] {
            CreateObject("Input").AddComponent<game::TouchController>();
            handler = &CreateObject("Gestures").AddComponent<MultiTouchHandler>();
            auto& hud = testing_support::MakeCanvas("Hud");
            testing_support::MakeButton(hud.transform(), "Settings", kOnButton, {200, 200});
        });
        Step();
    }

    static constexpr glm::vec2 kOnButton{900, 1700};
    static constexpr glm::vec2 kOnBoard{540, 800};
    // Tap and swipe limits are shares of this width: 4 % is 43.2 pixels and 5 % is 54.
    static constexpr float kWidth = 1080.0f;

    // Keeps the order of the raises and drops the readings between them.
    std::vector<EventName> Touches() const {
        std::vector<EventName> out;
        for (EventName n : bus.Names())
            if (n == EventName::TouchBegin || n == EventName::TouchHold || n == EventName::TouchEnd)
                out.push_back(n);
        return out;
    }
    std::vector<TouchType> Decided() const { return Readings(EventName::PlayerInputDecided); }
    std::vector<TouchType> Active() const { return Readings(EventName::PlayerInputActive); }
    // The payload is taken as a TouchType, so this suits the two player input events and not the
    // touch events, which carry a finger number.
    std::vector<TouchType> Readings(EventName name) const {
        std::vector<TouchType> out;
        for (const auto& r : bus.Raises())
            if (r.name == name) out.push_back(r.payload.As<TouchType>());
        return out;
    }

    testing_support::BusRecorder bus{{EventName::TouchBegin, EventName::TouchHold,
                                      EventName::TouchEnd, EventName::PlayerInputActive,
                                      EventName::PlayerInputDecided}};
    MultiTouchHandler* handler = nullptr;
};

TEST_F(TouchInputTest, TouchesThatBeginOnTheUiRaiseNothing) {
    // The button is 200 pixels wide and the stroke moves 20 from its middle, so the finger stays
    // on the UI until it lifts.
    Stroke(kOnButton, kOnButton + glm::vec2(20, 0), 5);
    Step();
    EXPECT_TRUE(bus.Raises().empty());
    EXPECT_FALSE(game::TouchController::HasPressedUIObject());
    // One that slides off the UI begins late, on its first held frame outside.
    Input::Press(0, kOnButton);
    Step();
    EXPECT_TRUE(game::TouchController::HasPressedUIObject());
    EXPECT_TRUE(game::TouchController::IsPointerOverUIObject());
    Input::Move(0, kOnBoard);
    Step();
    // Begin and hold come in the same frame, since the late begin does not use up the held frame
    // that caused it.
    EXPECT_EQ(Touches(), (std::vector<EventName>{EventName::TouchBegin, EventName::TouchHold}));
    EXPECT_EQ(bus.Last(EventName::TouchBegin).As<int>(), 0);
}

TEST_F(TouchInputTest, QuickTapIsATap) {
    // 0.039 x 1080 = 42.1 pixels, just inside the 43.2 that still count as a tap.
    Stroke(kOnBoard, kOnBoard + glm::vec2(0.039f * kWidth, 0));
    EXPECT_EQ(Touches(), (std::vector<EventName>{EventName::TouchBegin, EventName::TouchHold,
                                                 EventName::TouchEnd}));
    EXPECT_EQ(Decided(), (std::vector<TouchType>{TouchType::Tap}));
    bus.Clear();
    // Began in one frame and ended in the next: no hold between.
    Stroke(kOnBoard, kOnBoard);
    EXPECT_EQ(Touches(), (std::vector<EventName>{EventName::TouchBegin, EventName::TouchEnd}));
    EXPECT_EQ(Decided(), (std::vector<TouchType>{TouchType::Tap}));
    EXPECT_EQ(bus.Last(EventName::TouchEnd).As<int>(), 0);
}

TEST_F(TouchInputTest, HoldingLongerThanAFifthOfASecondIsATapAndHold) {
    Stroke(kOnBoard, kOnBoard, 9);   // lifted 10 frames (0.17 s) after the press
    Stroke(kOnBoard, kOnBoard, 14);  // 0.25 s
    EXPECT_EQ(Decided(), (std::vector<TouchType>{TouchType::Tap, TouchType::TapAndHold}));
    EXPECT_EQ(Active().back(), TouchType::TapAndHold);  // read on every held frame too
}

TEST_F(TouchInputTest, DragsAreSwipesByTheirMainAxis) {
    const float tenth = 0.1f * kWidth;
    // A tenth of the width is 108 pixels, well past the tap limit, and the last row's 44.3 is just
    // past it. The two exact diagonals pin the order of the direction tests, so reordering those
    // changes what they give.
    const struct {
        glm::vec2 drag;
        TouchType type;
    } cases[] = {
        {{-tenth, 0}, TouchType::SwipeLeft},
        {{tenth, 0}, TouchType::SwipeRight},
        {{0, tenth}, TouchType::SwipeUp},
        {{0, -tenth}, TouchType::SwipeDown},
        {{tenth, tenth}, TouchType::SwipeUp},      // exactly 45°: up is tested first
        {{-tenth, -tenth}, TouchType::SwipeDown},  // down comes before left
        {{tenth, -0.9f * tenth}, TouchType::SwipeRight},
        {{0.041f * kWidth, 0}, TouchType::SwipeRight},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.type));
        // Without clearing, the readings of earlier cases would pile up and the single expected
        // type would not match.
        bus.Clear();
        Stroke(kOnBoard, kOnBoard + c.drag, 2);
        EXPECT_EQ(Decided(), (std::vector<TouchType>{c.type}));
        EXPECT_EQ(MultiTouchHandler::CurrentPosition(), kOnBoard + c.drag);
    }
}

TEST_F(TouchInputTest, ReadingIsOffFromLevelEndUntilATenthOfASecondAfterLevelBegin) {
    // The level's end stops the reading and not the touches: the stroke below still raises begin
    // and end, and its 300 pixels would otherwise be a swipe.
    game::Events::InvokeEvent(EventName::LevelEnd, 3);
    Stroke({100, 100}, {400, 100}, 3);
    EXPECT_EQ(bus.Count(EventName::TouchBegin), 1);
    EXPECT_EQ(bus.Count(EventName::TouchEnd), 1);
    EXPECT_TRUE(Active().empty());
    EXPECT_TRUE(Decided().empty());
    EXPECT_EQ(MultiTouchHandler::BeginPosition(), glm::vec2(100, 100));  // begins still update

    // The delay runs on scaled time: a frozen game keeps reading off.
    engine::Time::SetTimeScale(0);
    game::Events::InvokeEvent(EventName::LevelBegin, 4);
    // A full second of frames at scale 0 adds nothing to the delay.
    RunFor(1.0f);
    Stroke(kOnBoard, kOnBoard);
    EXPECT_TRUE(Decided().empty());
    engine::Time::SetTimeScale(1);
    RunFor(0.05f);
    Stroke(kOnBoard, kOnBoard);
    EXPECT_TRUE(Decided().empty());
    // The earlier 0.05 s, the frames of the stroke in between and this 0.05 s together pass the
    // 0.1 s of delay.
    RunFor(0.05f);
    Stroke(kOnBoard, kOnBoard);
    EXPECT_EQ(Decided(), (std::vector<TouchType>{TouchType::Tap}));
}

TEST_F(TouchInputTest, OnlyTheLastBegunFingerIsRead) {
    Input::Press(0, {100, 100});
    Step();
    Input::Press(1, {600, 600});
    Step();
    // Finger 0 travels 400 pixels, which would read as a swipe right. The tap decided in this
    // frame therefore comes from finger 1, which did not move.
    Input::Move(0, {500, 100});
    Input::Release(1);
    Step();
    EXPECT_EQ(Decided(), (std::vector<TouchType>{TouchType::Tap}));  // finger 1 was still
    Input::Release(0);
    Step();
    // Finger 0's end is raised but not read: finger 1 took over when it began.
    EXPECT_EQ(bus.Count(EventName::TouchEnd), 2);
    EXPECT_EQ(bus.Last(EventName::TouchEnd).As<int>(), 0);
    EXPECT_EQ(Decided().size(), 1u);
}

TEST_F(TouchInputTest, ACancelledTouchEndsLikeALiftedOne) {
    Input::Press(0, kOnBoard);
    Step(2);
    Input::Cancel(0);
    Step();
    EXPECT_EQ(Touches(), (std::vector<EventName>{EventName::TouchBegin, EventName::TouchHold,
                                                 EventName::TouchEnd}));
    EXPECT_EQ(Decided(), (std::vector<TouchType>{TouchType::Tap}));
    // The finger is free again: its next touch begins normally.
    bus.Clear();
    // A finger still marked as down after the cancel would not raise a new begin here.
    Stroke(kOnBoard, kOnBoard, 1);
    EXPECT_EQ(Touches(), (std::vector<EventName>{EventName::TouchBegin, EventName::TouchHold,
                                                 EventName::TouchEnd}));
}

TEST_F(TouchInputTest, TheBeginPointTrailsADragThatCoversATwentiethOfTheWidthEachStep) {
    // At 10 frames a second the queue holds 0.85 s once it has more than 8.5 positions.
    Input::Press(0, {500, 100});
    // The longer frame makes the queue short enough to count by hand, since 0.85 s is 8.5
    // positions at 10 frames a second.
    Step(1, 0.1f);
    for (int frame = 1; frame <= 20; ++frame) {
        // 60 pixels a frame is more than the 54 that make up 5 % of the width, so the begin point
        // moves on with every position that leaves the queue.
        Input::Move(0, {500, 100.0f + 60.0f * static_cast<float>(frame)});
        Step(1, 0.1f);
    }
    // With frames 12 to 20 queued there are nine positions, more than 8.5. The oldest leaves and
    // becomes the begin point, 100 + 720 = 820, and eight stay.
    EXPECT_EQ(MultiTouchHandler::BeginPosition(), glm::vec2(500, 100 + 60 * 12));
    Input::Release(0);
    Step(1, 0.1f);
    EXPECT_EQ(Decided(), (std::vector<TouchType>{TouchType::SwipeUp}));
    // The last five held positions lie 60 pixels apart; the path is shared over the 8 still queued.
    EXPECT_NEAR(MultiTouchHandler::TouchEndSpeed(),
                240.0f / 8.0f * MultiTouchHandler::ScreenSpaceRatio(), 1e-3f);
    // The ratio is 1.4 x 0.2 = 0.28. Five positions have four gaps of 60, or 240 pixels, and
    // shared over eight that is 30, so the speed above is 30 x 0.28 = 8.4.
    EXPECT_FLOAT_EQ(MultiTouchHandler::ScreenSpaceRatio(), 2688.0f / 1920.0f * 0.2f);
}

TEST_F(TouchInputTest, ASlowDragKeepsItsBeginPoint) {
    Input::Press(0, {100, 800});
    Step();
    // Two seconds at 3 pixels a frame cover 360 pixels in all, so it is the slow pace and not a
    // short path that keeps the begin point in place.
    for (int frame = 1; frame <= 120; ++frame) {
        Input::Move(0, {100.0f + 3.0f * static_cast<float>(frame), 800});
        Step();
    }
    // The oldest queued position never gets 5 % of the width away from the begin point.
    EXPECT_EQ(MultiTouchHandler::BeginPosition(), glm::vec2(100, 800));
}

TEST_F(TouchInputTest, TouchPositionByFinger) {
    // With no touch on the screen there is nothing to fall back on, so the lookup throws.
    EXPECT_THROW(MultiTouchHandler::GetTouchPositionByFinger(0), std::out_of_range);
    Input::Press(4, {10, 20});
    Input::Press(2, {30, 40});
    Step();
    EXPECT_EQ(MultiTouchHandler::GetTouchPositionByFinger(2), glm::vec3(30, 40, 0));
    // An unknown finger gets the first touch in the list. That is finger 4, pressed first, and not
    // the one with the lowest number.
    EXPECT_EQ(MultiTouchHandler::GetTouchPositionByFinger(7), glm::vec3(10, 20, 0));
}

TEST_F(TouchInputTest, NoPollingWhileTouchIsDisabled) {
    game::TouchController::IsTouchEnabled() = false;
    Stroke(kOnBoard, kOnBoard, 3);
    // The flag is static and is written through the reference the call returns, so it is set back
    // before the test ends.
    game::TouchController::IsTouchEnabled() = true;
    EXPECT_TRUE(bus.Raises().empty());
}

}  // namespace
