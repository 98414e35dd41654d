/*
 * Feeds touches, the mouse and keys into the input state and checks what game code sees of them
 * frame by frame. Press, Move, Release and the key calls only queue changes; a Step makes them
 * visible, at most one phase per finger or one change per key each frame. Reader components record
 * what an update hook sees, so a whole sequence can be compared at once. Other tests query the
 * state directly between steps.
 */
#include "engine/input/Input.h"
#include "tests/support/EngineFixture.h"

#include <string>

namespace {

using engine::Input;
using engine::TouchPhase;

// The frame's touches as "finger:phase" words, e.g. "0:Began 1:Moved".
std::string Frame() {
    // Stays empty when there are no touches, so a frame without fingers shows up as "" in the
    // expected lists.
    std::string out;
    for (const engine::Touch& t : Input::touches()) {
        if (!out.empty()) out += ' ';
        out += std::to_string(t.fingerId) + ":" + std::string(engine::EnumName(t.phase));
    }
    return out;
}

// Reads the touches from an update hook, as game code does.
class TouchReader : public engine::Component {
public:
    std::vector<std::string> frames;

protected:
    void OnUpdate() override { frames.push_back(Frame()); }
};

class InputTest : public testing_support::EngineFixture {};

TEST_F(InputTest, PressHoldDragReleaseOverFrames) {
    auto& reader = CreateObject().AddComponent<TouchReader>();
    Input::Press(0, {100, 200});
    Step();
    Step();
    Input::Move(0, {130, 240});
    Step();
    Input::Release(0);
    // The ended touch is still listed for this one frame; the next frame has none.
    Step();
    Step();
    EXPECT_EQ(reader.frames,
              (std::vector<std::string>{"0:Began", "0:Stationary", "0:Moved", "0:Ended", ""}));
}

TEST_F(InputTest, MovedTouchCarriesPositionAndDelta) {
    Input::Press(0, {100, 200});
    Step();
    Input::Move(0, {110, 200});
    Input::Move(0, {130, 240});  // folds into one move
    Step();
    const engine::Touch& t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.position, glm::vec2(130, 240));
    // Measured from the last frame's position, not from the move in between: (130, 240) - (100,
    // 200) = (30, 40).
    EXPECT_EQ(t.deltaPosition, glm::vec2(30, 40));
    Input::Move(0, {130, 240});  // not moved at all, and then moved: still one frame
    Input::Move(0, {140, 250});
    Step();
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(140, 250));
    // The move to the same place adds nothing: (140, 250) - (130, 240) = (10, 10).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(10, 10));
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(0));
}

TEST_F(InputTest, ChangesBetweenTwoFramesAreSpreadOneAFrame) {
    auto& reader = CreateObject().AddComponent<TouchReader>();
    Input::Press(0, {10, 10});
    Input::Move(0, {50, 10});
    Input::Release(0);
    Input::Press(0, {20, 20});
    Input::Cancel(0);
    // Five changes were queued for one finger, so they take five frames, and the sixth is empty.
    // Shown all at once, the short first tap would be lost to update hooks.
    Step(6);
    EXPECT_EQ(reader.frames, (std::vector<std::string>{"0:Began", "0:Moved", "0:Ended", "0:Began",
                                                       "0:Canceled", ""}));
}

TEST_F(InputTest, FingersKeepTheOrderTheyWentDownIn) {
    auto& reader = CreateObject().AddComponent<TouchReader>();
    Input::Press(3, {10, 10});
    Step();
    Input::Press(1, {20, 20});
    // Changes of different fingers share a frame; only those of the same finger wait for one
    // another.
    Input::Move(3, {15, 10});
    Step();
    Input::Release(3);
    Step();
    Step();
    // Finger 3 is listed before finger 1 because it went down first; the ids do not sort the list.
    EXPECT_EQ(reader.frames, (std::vector<std::string>{"3:Began", "3:Moved 1:Began",
                                                       "3:Ended 1:Stationary", "1:Stationary"}));
}

TEST_F(InputTest, MouseFollowsTheFirstTouch) {
    Input::SetMousePosition({5, 6});
    Step();
    // The mouse position is a vec3 whose z stays 0.
    EXPECT_EQ(Input::mousePosition(), glm::vec3(5, 6, 0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    Input::Press(0, {100, 200});
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec3(100, 200, 0));
    Input::Release(0);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    Step();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    // Once the touch is over the mouse stays at its last place and does not return to the (5, 6)
    // set before.
    EXPECT_EQ(Input::mousePosition(), glm::vec3(100, 200, 0));
}

TEST_F(InputTest, MisfedFingersAreRefused) {
    EXPECT_THROW(Input::Move(0, {1, 1}), std::logic_error);
    EXPECT_THROW(Input::Release(0), std::logic_error);
    EXPECT_THROW(Input::Press(-1, {1, 1}), std::invalid_argument);
    Input::Press(0, {1, 1});
    EXPECT_THROW(Input::Press(0, {1, 1}), std::logic_error);
    Input::Release(0);
    // No frame has passed since the press, yet the finger already counts as lifted: calls are
    // checked against what was queued, not against what a frame shows.
    EXPECT_THROW(Input::Cancel(0), std::logic_error);
    // The queued press has not reached a frame either, so there is no touch to get.
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

// Reads the E key from an update hook.
class KeyReader : public engine::Component {
public:
    std::vector<std::string> frames;

protected:
    void OnUpdate() override {
        using engine::KeyCode;
        // Gives "held down" on the frame of the press, "held" after it, "- up" on the frame of the
        // release and "-" when idle.
        frames.push_back(std::string(Input::GetKey(KeyCode::E) ? "held" : "-") +
                         (Input::GetKeyDown(KeyCode::E) ? " down" : "") +
                         (Input::GetKeyUp(KeyCode::E) ? " up" : ""));
    }
};

TEST_F(InputTest, KeysAreSeenFromTheNextFrameOneChangeAFrame) {
    auto& reader = CreateObject().AddComponent<KeyReader>();
    Input::PressKey(engine::KeyCode::E);
    EXPECT_FALSE(Input::GetKey(engine::KeyCode::E)) << "not before the next frame";
    // Two frames for one change: the first shows the press, the second that "down" lasts a single
    // frame.
    Step(2);
    Input::ReleaseKey(engine::KeyCode::E);
    Input::PressKey(engine::KeyCode::E);  // a tap between two frames: up, then down again
    Input::PressKey(engine::KeyCode::E);  // already held: nothing
    Step(3);
    Input::ReleaseKey(engine::KeyCode::E);
    Input::ReleaseKey(engine::KeyCode::E);
    Step(2);
    // The tap spreads over two frames, "- up" then "held down". The repeated press and the
    // repeated release add no entries.
    EXPECT_EQ(reader.frames, (std::vector<std::string>{"held down", "held", "- up", "held down",
                                                       "held", "- up", "-"}));
    EXPECT_FALSE(Input::GetKey(engine::KeyCode::A));
}

}  // namespace
