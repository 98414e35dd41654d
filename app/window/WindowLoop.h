#pragma once

namespace app {

class PlaySession;
class WindowHost;

// Plays the session in the window: the engine steps at 60 frames a second of game time, at
// speed times real time, and each pass draws the latest frame. Ends when the window is closed
// or the session stops.
void PlayInWindow(WindowHost& host, PlaySession& session, float speed);

}  // namespace app
