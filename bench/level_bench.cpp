// The first level scene while the scripted player plays it: the cost of a frame (median and 99th
// percentile, also as a share of the 16.7 ms frame of a 60 fps phone), and the wall time of a
// chapter played at full speed, from its level begin to the next level's begin.
#include "bot/ScriptedPlayer.h"
#include "content/BuildList.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "game/framework/Events.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr double kPhoneFrameMs = 1000.0 / 60.0;
constexpr float kChapterTimeout = 900.0f;

// A fresh game in memory with the scripted player's hand; counts the level begins.
struct Game {
    Game() : player({.buildList = content::BuildList()}) {
        engine::Log::SetEcho(false);
        game::Events::AddEvent(game::EventName::LevelBegin, Watch());
    }
    ~Game() {
        hand.LetGo();
        game::Events::RemoveEvent(game::EventName::LevelBegin, Watch());
    }
    void Frame() {
        hand.BeforeFrame();
        player.Step(kDt);
    }
    bool PlayUntilLevelBegins(int count, float timeout) {
        for (float t = 0; t < timeout; t += kDt) {
            if (levelBegins >= count) return true;
            Frame();
        }
        return levelBegins >= count;
    }
    void OnLevelBegin() { ++levelBegins; }
    game::Handler Watch() { return game::Handler::Of<&Game::OnLevelBegin>(this); }

    engine::Player player;
    bot::ScriptedPlayer hand{{.seed = 1}};
    int levelBegins = 0;
};

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at),
                     values.end());
    return values[at];
}

void BM_LevelFrameWhileScriptedPlayerPlays(benchmark::State& state) {
    Game run;
    if (!run.PlayUntilLevelBegins(1, 30.0f)) {
        state.SkipWithError("no level began");
        return;
    }
    std::vector<double> frameMs;
    frameMs.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        run.Frame();
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(spent.count());
        frameMs.push_back(spent.count() * 1000.0);
    }
    const double median = Percentile(frameMs, 0.5);
    const double p99 = Percentile(frameMs, 0.99);
    state.counters["median_ms"] = median;
    state.counters["p99_ms"] = p99;
    state.counters["median_of_phone_frame_pct"] = 100.0 * median / kPhoneFrameMs;
    state.counters["p99_of_phone_frame_pct"] = 100.0 * p99 / kPhoneFrameMs;
}
// Ten minutes of play at 60 frames a second.
BENCHMARK(BM_LevelFrameWhileScriptedPlayerPlays)->UseManualTime()->Iterations(36000);

void BM_ChapterOneAtFullSpeed(benchmark::State& state) {
    for (auto _ : state) {
        Game run;
        if (!run.PlayUntilLevelBegins(1, 30.0f)) {
            state.SkipWithError("no level began");
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        if (!run.PlayUntilLevelBegins(2, kChapterTimeout)) {
            state.SkipWithError("chapter one did not end");
            return;
        }
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(spent.count());
    }
}
BENCHMARK(BM_ChapterOneAtFullSpeed)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
