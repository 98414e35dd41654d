#pragma once

namespace game {

// The game's clocks: unscaled seconds played while the time scale is above zero. GameLoop
// advances them after every frame and saves the total; services and analytics read them here,
// so that reading game time needs nothing of the loop. GameLoop::GameTime and
// GameLoop::TotalGameTime read the same clocks.
class GameClock {
public:
    // Seconds played in this run.
    static float GameTime();
    // Seconds played over all runs: the saved total, taken up once per run, plus this run since.
    static float TotalGameTime();

    static void Advance(float unscaledDeltaTime);
    // The first call in a run takes up the saved total; later calls keep the running one.
    static void RestoreTotalGameTime();
};

}  // namespace game
