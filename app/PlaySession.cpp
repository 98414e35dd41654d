/*
 * Runs the game frame by frame until a goal, a level without a chapter or a stall stops it. Play
 * builds a session over an engine player, calls PlayFrame until it returns false, then Finish.
 * Each frame first asks Check for a reason to stop, then lets the scripted hand act if there is
 * one, steps the engine and closes the journal's frame. The journal's counts feed Check on the
 * next frame, while scene loads refresh what it knows of the scene.
 */
#include "app/PlaySession.h"

#include "bot/EnergyGameView.h"
#include "content/BuildList.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/save/PrefsStore.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/Scene.h"
#include "engine/services/DeviceServices.h"
#include "game/services/QVRemoteConfig.h"
#include "game/shell/Currencies.h"
#include "game/shell/GameClock.h"
#include "game/shell/LevelFlow.h"
#include "game/story/StoryBase.h"

#include <fmt/format.h>

#include <algorithm>
#include <thread>

namespace app {
namespace {

constexpr float kDt = 1.0f / 60.0f;
// A run that has paid no card and ended no level for this long is stuck: it gives up. The
// longest wait for a card, with energy games between, is about a third of it.
constexpr float kSecondsWithoutProgressAllowed = 3600.0f;

void PrintState(std::FILE* out) {
    fmt::print(out, "Level {}, diamonds {}, stat points {}, day {}\n", game::LevelFlow::Level(),
               game::Currencies::Diamond(), game::Currencies::StatPoint(), game::Currencies::Day());
    if (game::QVRemoteConfig::EnergyEnabled())
        fmt::print(out, "Energy {:.2f} (full tank {})\n", game::Currencies::Energy(),
                   game::QVRemoteConfig::UsableUserEnergy());
    else
        fmt::print(out, "Energy switched off\n");
    fmt::print(out, "Play time {:.1f} s this run, {:.1f} s in all\n", game::GameClock::GameTime(),
               game::GameClock::TotalGameTime());
}

}  // namespace

// The save moves into the player's options, so the caller's own pointer is empty afterwards.
std::unique_ptr<engine::Player> StartGame(std::unique_ptr<engine::PrefsBackend> save,
                                          const engine::DeviceServiceOptions& services) {
    auto player = std::make_unique<engine::Player>(
        engine::PlayerOptions{.buildList = content::BuildList(), .prefs = std::move(save)});
    engine::UseDeviceServices(services);
    return player;
}

// Copies the goal but keeps only a reference to the player, which must outlive the session. The
// listener captures this, so the destructor has to remove it.
PlaySession::PlaySession(engine::Player& player, const PlayGoal& goal, std::FILE* out)
    : player_(player),
      goal_(goal),
      out_(out),
      journal_(out, goal.trace),
      hand_(goal.style),
      start_(Clock::now()) {
    sceneListener_ = engine::SceneManager::AddSceneLoadedListener(
        [this](const engine::Scene&) { OnSceneLoaded(); });
}

PlaySession::~PlaySession() {
    engine::SceneManager::RemoveSceneLoadedListener(sceneListener_);
}

// What the scene holds is looked at once a scene has loaded, not every frame.
void PlaySession::OnSceneLoaded() {
    chapterKnown_ = false;
    inEnergyGame_ = bot::EnergyGameView::InEnergyGame();
    // While one energy game follows another the starting energy stays set; the first other scene
    // notes the difference and clears it. Going from 0.50 to 5.50 is noted as +5.00.
    if (inEnergyGame_ || !energyBeforeGames_) return;
    const float now = game::Currencies::Energy();
    journal_.Note(fmt::format("back from the energy games with {:+.2f} energy (energy {:.2f})",
                              now - *energyBeforeGames_, now));
    energyBeforeGames_.reset();
}

void PlaySession::NoteEnergyWay() {
    // The hand's counts are running totals: a rise over seen_ marks something new, and copying
    // them at the end keeps it from being noted twice.
    const auto& counts = hand_.counts();
    if (counts.energyGames > seen_.energyGames) {
        if (!energyBeforeGames_) energyBeforeGames_ = journal_.energyWhenEmpty();
        journal_.Note(fmt::format("out of energy: the scripted player plays an energy game ('{}')",
                                  engine::SceneManager::ActiveScene().name()));
    }
    if (counts.refills > seen_.refills)
        journal_.Note(fmt::format(
            "out of energy: the scripted player took the rewarded refill, {:+.2f} energy (energy "
            "{:.2f})",
            game::Currencies::Energy() - journal_.energyWhenEmpty(), game::Currencies::Energy()));
    seen_ = counts;
}

PlaySession::Stop PlaySession::Check() {
    const float now = engine::Time::unscaledTime();
    if (goal_.seconds && now >= *goal_.seconds) return Stop::GoalReached;
    if (journal_.levelOpen() && !inEnergyGame_) {
        // With 0 levels this holds at the first level begin, with 2 at the next begin after two
        // ends. The -1 of a run with a time alone skips it. It comes before the chapter test, so a
        // goal met at a level without a chapter still counts as reached.
        if (goal_.Levels() >= 0 && journal_.levelsEnded() >= goal_.Levels())
            return Stop::GoalReached;
        // Searches the scene at the first check with a level open and keeps the answer until
        // another scene loads.
        if (!chapterKnown_) {
            sceneHasChapter_ = engine::FindObjectOfType<game::StoryBase>() != nullptr;
            chapterKnown_ = true;
        }
        if (!sceneHasChapter_) return Stop::NotBuilt;
    }
    const int progress = journal_.levelsEnded() + journal_.cardsPaid();
    if (progress != progressSeen_) {
        progressSeen_ = progress;
        lastProgress_ = now;
    }
    // Only a scripted run without a time limit can give up: a person may take as long as they
    // like, and a time limit ends the run by itself.
    if (goal_.scripted && !goal_.seconds && now >= lastProgress_ + kSecondsWithoutProgressAllowed)
        return Stop::TimeUp;
    return Stop::Playing;
}

bool PlaySession::PlayFrame() {
    // Once stop_ is set Check isn't asked again, so the first reason is the one Finish reports.
    if (stop_ != Stop::Playing || (stop_ = Check()) != Stop::Playing) return false;
    if (goal_.scripted) {
        hand_.BeforeFrame();
        NoteEnergyWay();
    }
    const Clock::time_point before = Clock::now();
    player_.Step(kDt);
    lastStep_ = Clock::now() - before;
    journal_.EndFrame();
    // Keeps the frames at speed times real time.
    if (goal_.speed > 0) {
        // The target counts from start_, not from the last frame, so sleep errors don't add up and
        // time lost on a slow frame is made good by shorter sleeps. At speed 2, frame 120 is due
        // 120 / 60 / 2 = 1 second after the start.
        ++frames_;
        std::this_thread::sleep_until(
            start_ + std::chrono::duration_cast<Clock::duration>(
                         std::chrono::duration<double>(frames_ * kDt / goal_.speed)));
    }
    return true;
}

int PlaySession::Finish() {
    hand_.LetGo();
    switch (stop_) {
        case Stop::NotBuilt:
            // NotBuilt is set only while the journal has a level open, which the dereference of
            // begunLevel relies on.
            journal_.Note(
                fmt::format("level {} is not built yet: scene '{}' has no chapter, so "
                            "the run stops here",
                            *journal_.begunLevel(), engine::SceneManager::ActiveScene().name()));
            break;
        case Stop::TimeUp:
            journal_.Note(fmt::format(
                "gave up: no card paid and no level ended in {:.0f} s, {} of {} levels ended",
                kSecondsWithoutProgressAllowed, journal_.levelsEnded(), goal_.Levels()));
            break;
        default:
            break;
    }
    const auto& counts = hand_.counts();
    fmt::print(out_,
               "Scripted player: {} taps, {} merges, {} notes on cards, {} pop-ups answered, {} "
               "energy games played, {} refills taken, {} quest prizes collected\n",
               counts.taps, counts.merges, counts.cardDrops, counts.answers,
               journal_.energyGamesPlayed(), counts.refills, journal_.prizesCollected());
    if (journal_.houseVisits() > 0)
        fmt::print(out_,
                   "In the meta house: {} visits, {} station upgrades, {} objects used, {} "
                   "market items bought\n",
                   journal_.houseVisits(), hand_.houseCounts().upgrades, hand_.houseCounts().uses,
                   hand_.houseCounts().purchases);
    PrintState(out_);
    return stop_ == Stop::TimeUp ? 1 : 0;
}

int Play(engine::Player& player, const PlayGoal& goal) {
    PlaySession session(player, goal);
    while (session.PlayFrame()) {
    }
    return session.Finish();
}

}  // namespace app
