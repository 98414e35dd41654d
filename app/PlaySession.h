#pragma once

#include "app/Journal.h"
#include "app/PlayGoal.h"
#include "bot/ScriptedPlayer.h"
#include "engine/services/DeviceServices.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>

namespace engine {
class Player;
class PrefsBackend;
}  // namespace engine

namespace app {

// The engine player as the play command runs it: the game's scenes over the save (none: a fresh
// game in memory), with the service stand-ins answering as on a device.
std::unique_ptr<engine::Player> StartGame(std::unique_ptr<engine::PrefsBackend> save,
                                          const engine::DeviceServiceOptions& services);

// One run of the play command: the journal, the scripted player's hand, the pace and when to
// stop. Stops at the goal, at a level whose chapter is not built yet, or when the levels asked for
// do not come in time; the meta house between levels is played through.
class PlaySession {
public:
    PlaySession(engine::Player& player, const PlayGoal& goal, std::FILE* out = stdout);
    ~PlaySession();
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    // Plays one frame (the hand looks and touches, the engine steps, the pace waits); false once
    // the run has stopped, before any frame is played.
    bool PlayFrame();
    // Lets go of the game, prints why the run stopped and what is saved. The process's exit
    // code: 0 when the goal was reached or the game can go no further, 1 when the levels asked
    // for did not come within the time allowed.
    int Finish();

    // The wall time of the last frame's engine step alone.
    std::chrono::nanoseconds lastStep() const { return lastStep_; }
    const Journal& journal() const { return journal_; }
    const bot::ScriptedPlayer::Counts& handCounts() const { return hand_.counts(); }

private:
    enum class Stop { Playing, GoalReached, NotBuilt, TimeUp };
    using Clock = std::chrono::steady_clock;

    Stop Check();
    void OnSceneLoaded();
    // Notes the way the hand took out of an empty tank, and what it brought back.
    void NoteEnergyWay();

    engine::Player& player_;
    PlayGoal goal_;
    std::FILE* out_;
    Journal journal_;
    bot::ScriptedPlayer hand_;
    Clock::time_point start_;
    double frames_ = 0;
    int sceneListener_ = 0;
    // What the scene holds, looked at once when it loads.
    bool chapterKnown_ = false;
    bool sceneHasChapter_ = false;
    bool inEnergyGame_ = false;
    // Out of an empty tank through an energy game: the energy when the game was chosen.
    std::optional<float> energyBeforeGames_;
    bot::ScriptedPlayer::Counts seen_;
    Stop stop_ = Stop::Playing;
    // Cards paid and levels ended, and when that last moved: a stuck run gives up.
    int progressSeen_ = 0;
    float lastProgress_ = 0;
    std::chrono::nanoseconds lastStep_{0};
};

// Plays the whole run and finishes it.
int Play(engine::Player& player, const PlayGoal& goal);

}  // namespace app
