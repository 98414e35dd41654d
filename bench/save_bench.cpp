// The cost of saved writes inside a frame: a frame that writes 1, 3 or 26 saved keys to the
// game's save file against one that writes none, as a ratio to that empty frame and as a share of
// the 16.7 ms frame of a 60 fps phone (the aim: 3 keys under 1 %, 26 keys under 5 %); and a tap's
// batch of two keys.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/save/PrefsStore.h"
#include "engine/save/SqlitePrefs.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr double kPhoneFrameMs = 1000.0 / 60.0;

// Writes its keys every frame, each time a new value, as the game's counters do.
class KeyWriter : public engine::Component {
public:
    std::vector<std::string> keys;

protected:
    void OnUpdate() override {
        ++frame_;
        for (const std::string& key : keys) engine::PrefsStore::SetInt(key, frame_);
    }

private:
    int frame_ = 0;
};

// A player over a fresh save file in a folder of its own, removed afterwards.
struct SaveFolder {
    SaveFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "save-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~SaveFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

double& EmptyFrameMs() {
    static double ms = 0;
    return ms;
}

void BM_FrameWritingSavedKeys(benchmark::State& state) {
    engine::Log::SetEcho(false);
    SaveFolder folder;
    if (folder.path.empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    engine::PlayerOptions options;
    options.prefs = std::make_unique<engine::SqlitePrefs>((folder.path / "save.db").string());
    engine::Player player(std::move(options));
    auto& writer = engine::GameObject::Create("Writer").AddComponent<KeyWriter>();
    for (int i = 0; i < state.range(0); ++i) writer.keys.push_back(fmt::format("Key{}", i));
    player.Step(kDt);  // the start hooks and the first rows

    std::vector<double> frameMs;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        player.Step(kDt);
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(spent.count());
        frameMs.push_back(spent.count() * 1000.0);
    }
    const double median = Median(frameMs);
    double mean = 0;
    for (double ms : frameMs) mean += ms / static_cast<double>(frameMs.size());
    // The mean carries the log's checkpoints, which the median leaves out.
    state.counters["mean_of_phone_frame_pct"] = 100.0 * mean / kPhoneFrameMs;
    if (state.range(0) == 0) EmptyFrameMs() = median;
    state.counters["median_us"] = median * 1000.0;
    state.counters["of_phone_frame_pct"] = 100.0 * median / kPhoneFrameMs;
    if (EmptyFrameMs() > 0) state.counters["x_empty_frame"] = median / EmptyFrameMs();
}

// The empty frame first, so the others can be given as a ratio to it.
BENCHMARK(BM_FrameWritingSavedKeys)->Arg(0)->Arg(1)->Arg(3)->Arg(26)->UseManualTime();

// A tap's write: two keys in one batch, over a save holding the keys a played game holds (300);
// the store writes its log into the file off the thread as it grows. The time is the batch's
// end, where the write happens.
void BM_TapBatch(benchmark::State& state) {
    engine::Log::SetEcho(false);
    SaveFolder folder;
    engine::SqlitePrefs prefs((folder.path / "save.db").string());
    engine::PrefsStore::Install(&prefs);
    for (int i = 0; i < 300; ++i) prefs.Put(fmt::format("Key{}", i), i);
    int tap = 0;
    std::vector<double> us;
    for (auto _ : state) {
        ++tap;
        const auto start = std::chrono::steady_clock::now();
        {
            engine::PrefsStore::Batch batch;
            engine::PrefsStore::SetInt("CharacterExperience", tap);
            engine::PrefsStore::SetFloat("Energy", static_cast<float>(tap) * 0.5f);
        }
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(spent.count());
        us.push_back(spent.count() * 1e6);
    }
    engine::PrefsStore::Install(nullptr);
    state.counters["median_us"] = Median(us);
    std::sort(us.begin(), us.end());
    state.counters["p99_us"] =
        us[static_cast<std::size_t>(0.99 * static_cast<double>(us.size() - 1))];
}
BENCHMARK(BM_TapBatch)->UseManualTime()->Iterations(20000);

// Opening the save and closing it again, as a run of the game does, over a save the size of one
// that has played chapter one (73 keys); the close is timed apart, as it is teardown.
void BM_OpenAndCloseSave(benchmark::State& state) {
    engine::Log::SetEcho(false);
    SaveFolder folder;
    const std::string path = (folder.path / "save.db").string();
    {
        engine::SqlitePrefs prefs(path);
        for (int i = 0; i < 73; ++i) prefs.Put(fmt::format("Key{}", i), i);
    }
    std::vector<double> openMs;
    std::vector<double> closeMs;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto prefs = std::make_unique<engine::SqlitePrefs>(path);
        const auto opened = std::chrono::steady_clock::now();
        prefs.reset();
        const auto closed = std::chrono::steady_clock::now();
        const std::chrono::duration<double> open = opened - start;
        state.SetIterationTime(open.count());
        openMs.push_back(open.count() * 1000.0);
        closeMs.push_back(std::chrono::duration<double>(closed - opened).count() * 1000.0);
    }
    state.counters["open_median_us"] = Median(openMs) * 1000.0;
    state.counters["close_median_us"] = Median(closeMs) * 1000.0;
}
BENCHMARK(BM_OpenAndCloseSave)->UseManualTime()->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
