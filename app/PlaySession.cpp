#include "app/PlaySession.h"

#include "app/Journal.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/Scene.h"
#include "game/meta/MetaSceneController.h"
#include "game/services/QVRemoteConfig.h"
#include "game/shell/Currencies.h"
#include "game/shell/GameClock.h"
#include "game/shell/LevelFlow.h"
#include "game/story/StoryBase.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace app {
namespace {

constexpr float kDt = 1.0f / 60.0f;
// A level that has not ended after this long will not end: the run gives up.
constexpr float kSecondsPerLevelAllowed = 900.0f;

enum class Stop { Playing, GoalReached, NotBuilt, MetaHouse, TimeUp };

// Keeps the frames at speed times real time.
class Pace {
public:
    explicit Pace(float speed) : speed_(speed), start_(Clock::now()) {}
    void AfterFrame() {
        if (speed_ <= 0) return;
        ++frames_;
        const auto due = start_ + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(frames_ * kDt / speed_));
        std::this_thread::sleep_until(due);
    }

private:
    using Clock = std::chrono::steady_clock;
    float speed_;
    Clock::time_point start_;
    double frames_ = 0;
};

void PrintState() {
    fmt::print("Level {}, diamonds {}, stat points {}, day {}\n", game::LevelFlow::Level(),
               game::Currencies::Diamond(), game::Currencies::StatPoint(), game::Currencies::Day());
    if (game::QVRemoteConfig::EnergyEnabled())
        fmt::print("Energy {:.2f} (full tank {})\n", game::Currencies::Energy(),
                   game::QVRemoteConfig::UsableUserEnergy());
    else
        fmt::print("Energy switched off\n");
    fmt::print("Play time {:.1f} s this run, {:.1f} s in all\n", game::GameClock::GameTime(),
               game::GameClock::TotalGameTime());
}

Stop Check(const Journal& journal, const PlayGoal& goal) {
    const float now = engine::Time::unscaledTime();
    if (goal.seconds && now >= *goal.seconds) return Stop::GoalReached;
    if (journal.levelOpen()) {
        if (goal.Levels() >= 0 && journal.levelsEnded() >= goal.Levels()) return Stop::GoalReached;
        if (!engine::FindObjectOfType<game::StoryBase>()) return Stop::NotBuilt;
    }
    if (game::MetaSceneController::IsInMetaHouse()) return Stop::MetaHouse;
    const float allowed =
        kSecondsPerLevelAllowed * static_cast<float>(std::max(goal.Levels(), 0) + 1);
    if (!goal.seconds && now >= allowed) return Stop::TimeUp;
    return Stop::Playing;
}

}  // namespace

int Play(engine::Player& player, const PlayGoal& goal) {
    Journal journal(stdout, goal.trace);
    bot::ScriptedPlayer hand(goal.style);
    Pace pace(goal.speed);
    Stop stop = Stop::Playing;
    while ((stop = Check(journal, goal)) == Stop::Playing) {
        hand.BeforeFrame();
        player.Step(kDt);
        pace.AfterFrame();
    }
    hand.LetGo();

    switch (stop) {
        case Stop::NotBuilt:
            journal.Note(
                fmt::format("level {} is not built yet: scene '{}' has no chapter, so "
                            "the run stops here",
                            *journal.begunLevel(), engine::SceneManager::ActiveScene().name()));
            break;
        case Stop::MetaHouse:
            journal.Note("in the meta house, which can't be played yet: the run stops here");
            break;
        case Stop::TimeUp:
            journal.Note(fmt::format("gave up: {} levels did not end in {:.0f} s", goal.Levels(),
                                     engine::Time::unscaledTime()));
            break;
        default:
            break;
    }
    const auto& counts = hand.counts();
    fmt::print("Scripted player: {} taps, {} merges, {} notes on cards, {} pop-ups answered\n",
               counts.taps, counts.merges, counts.cardDrops, counts.answers);
    PrintState();
    return stop == Stop::TimeUp ? 1 : 0;
}

}  // namespace app
