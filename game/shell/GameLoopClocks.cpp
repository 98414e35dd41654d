/*
 * Advances the play-time clocks once per frame and stores them with the click count. Frames with a
 * time scale of 0 are skipped whole, so the clocks stop and LATE_UPDATE is not raised. GameClock
 * holds the seconds and Run() the clicks; SaveGameParameters writes both.
 */
#include "game/shell/GameLoop.h"

#include "engine/core/Time.h"
#include "engine/save/PrefsStore.h"
#include "game/framework/SaveKeys.h"
#include "game/services/Analytics.h"
#include "game/shell/GameClock.h"
#include "game/shell/GameLoopRunState.h"

// GameLoop's clocks: game time (kept by GameClock), the click count, the time scale and saving
// them.

namespace game {
namespace {
using gameloop::Run;
}  // namespace

void GameLoop::OnLateUpdate() {
    if (!IsTimeScaleBiggerThanZero()) return;
    // Unscaled time: at SetSpeed's triple speed a 0.1 second frame still adds 0.1, not 0.3.
    GameClock::Advance(engine::Time::unscaledDeltaTime());
    // Raised after the advance, so handlers read a clock that includes this frame.
    InvokeEvent(EventName::LATE_UPDATE);
}

float GameLoop::GameTime() {
    return GameClock::GameTime();
}
float GameLoop::TotalGameTime() {
    return GameClock::TotalGameTime();
}
int GameLoop::ClickCount() {
    return Run().clickCount;
}
void GameLoop::SetClickCount(int count) {
    Run().clickCount = count;
}
float GameLoop::_SavedGameTime() {
    return engine::PrefsStore::GetFloat(SaveKeys::SavedGameTime, GameClock::TotalGameTime());
}
void GameLoop::Set_SavedGameTime(float seconds) {
    engine::PrefsStore::SetFloat(SaveKeys::SavedGameTime, seconds);
}
int GameLoop::_ClickCount() {
    return engine::PrefsStore::GetInt(SaveKeys::ClickCount, Run().clickCount);
}
void GameLoop::Set_ClickCount(int count) {
    engine::PrefsStore::SetInt(SaveKeys::ClickCount, count);
    Analytics::LogClickCount(count);
}

bool GameLoop::IsTimeScaleBiggerThanZero() {
    return engine::Time::timeScale() > 0.0f;
}

void GameLoop::SetSpeed() {
    // Any scale up to 1, including 0, becomes 3; anything above 1 returns to 1.
    engine::Time::SetTimeScale(engine::Time::timeScale() <= 1.0f ? 3.0f : 1.0f);
}

void GameLoop::SaveGameParameters() {
    engine::PrefsStore::SetFloat(SaveKeys::SavedGameTime, GameClock::TotalGameTime());
    engine::PrefsStore::SetInt(SaveKeys::ClickCount, Run().clickCount);
    Analytics::LogClickCount(Run().clickCount);
}

void GameLoop::RestoreAndSaveGameTime() {
    // The restore comes first: saving before it would overwrite the stored total with this run's
    // few seconds.
    GameClock::RestoreTotalGameTime();
    if (isGameTimeSaved) return;
    isGameTimeSaved = true;
    SaveGameParameters();
}

}  // namespace game
