#pragma once

#include <glm/glm.hpp>

#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// The keyboard keys a desktop host reports.
enum class KeyCode {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Space,
    Return,
    Escape
};

// One finger on the screen as the current frame reports it.
struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};       // pixels, origin at the bottom left, y up
    glm::vec2 deltaPosition{0.0f};  // moved since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

// The touches and the pointer of the current frame.
//
// The host (or a test) feeds finger changes at any time; they are taken in at the input step of
// the next frame, before the update hooks run, so the whole frame sees the same touches. Each frame
// a finger changes phase at most once: a press is Began, a move Moved, a release Ended and a cancel
// (the system took the touch away) Canceled; successive moves of one finger fold into one Moved,
// any other change waits for the following frame. A finger that is down and not moved reports
// Stationary; an ended or cancelled touch is reported for one frame and then removed. Touches keep
// the order in which their fingers went down.
//
// Keys work the same way: a press or release fed now is seen from the next frame's input step, one
// change per key and frame, and a key is down (GetKeyDown) or up (GetKeyUp) for that one frame.
//
// The mouse follows the touches: while any finger is down, button 0 is held and the mouse position
// is that of the first touch; otherwise it is where the host last put the mouse.
class Input {
public:
    static int touchCount();
    // Throws std::out_of_range for an index outside 0..touchCount()-1.
    static const Touch& GetTouch(int index);
    static const std::vector<Touch>& touches();

    static glm::vec3 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    // Feeding. Pressing a finger that is down, or moving or lifting one that is not, is a mistake
    // of the caller and throws std::logic_error; finger ids are 0 or more.
    static void Press(int fingerId, const glm::vec2& position);
    static void Move(int fingerId, const glm::vec2& position);
    static void Release(int fingerId);
    static void Cancel(int fingerId);
    static void SetMousePosition(const glm::vec2& position);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Pressing a key that is held, or releasing one that is not, changes nothing.
    static void PressKey(KeyCode key);
    static void ReleaseKey(KeyCode key);
};

}  // namespace engine
