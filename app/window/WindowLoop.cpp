/*
 * Runs a fixed-step loop on the calling thread: each pass pumps window events, steps the session
 * up to the frame count the clock calls for, draws once and sleeps until the next frame falls due.
 */
#include "app/window/WindowLoop.h"

#include "app/PlaySession.h"
#include "app/window/WindowHost.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace app {
namespace {

constexpr double kFramesPerSecond = 60.0;
// A machine that falls behind drops time rather than trying to catch up all at once.
constexpr int kMostStepsPerPicture = 8;

}  // namespace

void PlayInWindow(WindowHost& host, PlaySession& session, float speed) {
    using Clock = std::chrono::steady_clock;
    // The floor of 0.01 keeps the divisions below finite when speed is zero or negative.
    const double framesPerSecond = kFramesPerSecond * std::max(speed, 0.01f);
    Clock::time_point start = Clock::now();
    double played = 0;
    while (host.PumpEvents()) {
        const double due =
            std::chrono::duration<double>(Clock::now() - start).count() * framesPerSecond;
        int steps = 0;
        for (; played < due && steps < kMostStepsPerPicture; ++steps, ++played)
            if (!session.PlayFrame()) return;
        // Still behind after eight steps: with 20 frames due and 8 played at 60 a second, start
        // moves 0.2 s later, which forgives the other 12.
        if (played < due) {
            start += std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>((due - played) / framesPerSecond));
        }
        host.DrawAndPresent();
        std::this_thread::sleep_until(
            start + std::chrono::duration_cast<Clock::duration>(
                        std::chrono::duration<double>(std::floor(played + 1) / framesPerSecond)));
    }
}

}  // namespace app
