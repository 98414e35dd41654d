/*
 * Holds the current player's screen size and tells listeners when it really changes.
 */
#include "engine/platform/Screen.h"

#include "engine/core/Log.h"
#include "engine/core/Player.h"

namespace engine {
namespace {

struct ScreenState {
    int width = 1080;
    int height = 1920;
    ListenerList<> resolutionChanged;
};

ScreenState& State() {
    return Player::Current().Module<ScreenState>();
}

}  // namespace

int Screen::width() {
    return State().width;
}

int Screen::height() {
    return State().height;
}

void Screen::SetResolution(int width, int height) {
    // Camera::aspect divides by the height, so a zero must not get in.
    if (width < 1 || height < 1) {
        Log::Error("Screen resolution {}x{} refused: both sides must be at least 1 pixel", width,
                   height);
        return;
    }
    ScreenState& state = State();
    // Setting the same size again does not run the listeners.
    if (state.width == width && state.height == height) return;
    state.width = width;
    state.height = height;
    // Invoked after both sides are stored, so a listener that reads width() and height() sees the
    // new pair.
    state.resolutionChanged.Invoke();
}

ListenerList<>& Screen::resolutionChanged() {
    return State().resolutionChanged;
}

}  // namespace engine
