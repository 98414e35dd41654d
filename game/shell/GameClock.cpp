/*
 * Keeps two per-run counters that Advance grows by the same delta, and seeds the total from the
 * saved value once.
 */
#include "game/shell/GameClock.h"

#include "engine/save/PrefsStore.h"
#include "game/framework/PerRun.h"
#include "game/framework/SaveKeys.h"

namespace game {
namespace {

struct Clocks {
    float gameTime = 0;
    float totalGameTime = 0;
    bool totalGameTimeRestored = false;
};

Clocks& Run() {
    return PerRun<Clocks>();
}

}  // namespace

float GameClock::GameTime() {
    return Run().gameTime;
}

float GameClock::TotalGameTime() {
    return Run().totalGameTime;
}

void GameClock::Advance(float unscaledDeltaTime) {
    Run().gameTime += unscaledDeltaTime;
    Run().totalGameTime += unscaledDeltaTime;
}

void GameClock::RestoreTotalGameTime() {
    Clocks& clocks = Run();
    // Reading the store again would drop the seconds counted since the last save.
    if (clocks.totalGameTimeRestored) return;
    clocks.totalGameTimeRestored = true;
    // Replaces the total counted so far, which serves as the default.
    clocks.totalGameTime =
        engine::PrefsStore::GetFloatIn(SaveKeys::SavedGameTime, clocks.totalGameTime, 0.0f);
}

}  // namespace game
