// Chapter one as the play command plays it: the game's scenes from the splash, the device
// services, the scripted player, and the SQLite save in a fresh temporary folder. For each phase
// (boot: the frames before the first level begins; scene load: the frames that load a scene;
// play: the frames after it) it reports the engine frame's median, 99th percentile and worst,
// also as shares of the 16.7 ms frame of a 60 fps phone; then the frames that write to the save
// (the frame's thread made a write call), the save's open, and the throughput: game seconds per
// wall second at full speed, the scripted player's looks and the play command's checks included.
//
// Usage: level_bench [--runs N] [--seed N]   (each run is a fresh game; figures pool the runs)
#include "app/PlaySession.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/save/SqlitePrefs.h"
#include "engine/scene/Scene.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kPhoneFrameUs = 1e6 / 60.0;

enum class Phase { Boot, SceneLoad, Play };
constexpr std::array<std::string_view, 3> kPhaseNames{"boot", "scene load", "play"};

struct Frame {
    Phase phase;
    double us;       // the engine step alone
    bool saved;      // the frame's thread wrote to a file
    float gameTime;  // unscaled game seconds at its end
};

struct RunFigures {
    std::vector<Frame> frames;
    double openUs = 0;
    double gameSeconds = 0;
    double wallSeconds = 0;  // every frame of the session: the hand, the checks, the step
};

// Write calls made by this thread so far, from /proc/thread-self/io.
class ThreadWrites {
public:
    ThreadWrites() : fd_(open("/proc/thread-self/io", O_RDONLY)) {}
    ~ThreadWrites() {
        if (fd_ >= 0) close(fd_);
    }
    ThreadWrites(const ThreadWrites&) = delete;
    ThreadWrites& operator=(const ThreadWrites&) = delete;

    bool Available() const { return fd_ >= 0; }
    long long Count() const {
        std::array<char, 512> text{};
        const ssize_t size = pread(fd_, text.data(), text.size() - 1, 0);
        if (size <= 0) return -1;
        const std::string_view io(text.data(), static_cast<std::size_t>(size));
        constexpr std::string_view kField = "syscw: ";
        const auto at = io.find(kField);
        if (at == std::string_view::npos) return -1;
        long long count = -1;
        std::from_chars(io.data() + at + kField.size(), io.data() + io.size(), count);
        return count;
    }

private:
    int fd_;
};

double Microseconds(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

RunFigures PlayChapterOne(std::uint64_t seed, const ThreadWrites& writes) {
    char folder[] = "/tmp/level_bench-XXXXXX";
    if (!mkdtemp(folder)) throw std::runtime_error("no temporary folder");
    RunFigures run;
    bool reachedLevelTwo = false;
    {
        const Clock::time_point beforeOpen = Clock::now();
        auto save = std::make_unique<engine::SqlitePrefs>(std::string(folder) + "/save.db");
        run.openUs = Microseconds(Clock::now() - beforeOpen);
        const auto player = app::StartGame(std::move(save), {});

        char* journalText = nullptr;
        std::size_t journalSize = 0;
        std::FILE* journal = open_memstream(&journalText, &journalSize);
        {
            app::PlayGoal goal;
            goal.levels = 1;
            goal.style.seed = seed;
            app::PlaySession session(*player, goal, journal);
            bool loaded = false;
            const int listener = engine::SceneManager::AddSceneLoadedListener(
                [&loaded](const engine::Scene&) { loaded = true; });
            run.frames.reserve(20000);
            for (;;) {
                const bool levelBegun = session.journal().begunLevel().has_value();
                const long long writesBefore = writes.Count();
                loaded = false;
                const Clock::time_point start = Clock::now();
                if (!session.PlayFrame()) break;
                run.wallSeconds += std::chrono::duration<double>(Clock::now() - start).count();
                const Phase phase = loaded       ? Phase::SceneLoad
                                    : levelBegun ? Phase::Play
                                                 : Phase::Boot;
                run.frames.push_back({phase, Microseconds(session.lastStep()),
                                      writes.Count() != writesBefore,
                                      engine::Time::unscaledTime()});
            }
            engine::SceneManager::RemoveSceneLoadedListener(listener);
            reachedLevelTwo =
                session.journal().levelsEnded() == 1 && session.journal().begunLevel() == 2;
            run.gameSeconds = engine::Time::unscaledTime();
            session.Finish();
        }
        std::fclose(journal);
        std::free(journalText);
    }
    std::filesystem::remove_all(folder);
    if (!reachedLevelTwo) throw std::runtime_error("chapter one did not reach level 2");
    return run;
}

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at),
                     values.end());
    return values[at];
}

void PrintRow(std::string_view name, const std::vector<double>& us) {
    if (us.empty()) {
        fmt::print("{:<14} {:>7}\n", name, 0);
        return;
    }
    const double median = Percentile(us, 0.5);
    const double p99 = Percentile(us, 0.99);
    const double worst = *std::max_element(us.begin(), us.end());
    fmt::print("{:<14} {:>7} {:>10.1f} {:>10.1f} {:>10.1f}    {:>5.2f} % {:>6.2f} % {:>7.2f} %\n",
               name, us.size(), median, p99, worst, 100 * median / kPhoneFrameUs,
               100 * p99 / kPhoneFrameUs, 100 * worst / kPhoneFrameUs);
}

template <class Keep>
std::vector<double> Times(const std::vector<Frame>& frames, Keep keep) {
    std::vector<double> us;
    for (const Frame& f : frames)
        if (keep(f)) us.push_back(f.us);
    return us;
}

bool ReadFlag(int argc, char** argv, int& i, std::string_view flag, std::uint64_t& value) {
    if (argv[i] != flag || i + 1 >= argc) return false;
    const std::string_view text = argv[++i];
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

int main(int argc, char** argv) {
    std::uint64_t runs = 3;
    std::uint64_t seed = 1;
    for (int i = 1; i < argc; ++i)
        if (!ReadFlag(argc, argv, i, "--runs", runs) && !ReadFlag(argc, argv, i, "--seed", seed)) {
            fmt::print(stderr, "usage: level_bench [--runs N] [--seed N]\n");
            return 2;
        }
    engine::Log::SetEcho(false);
    const ThreadWrites writes;
    if (!writes.Available()) fmt::print(stderr, "no /proc/thread-self/io: saves not seen\n");

    std::vector<Frame> frames;
    std::vector<double> opens, throughputs;
    double gameSeconds = 0;
    for (std::uint64_t run = 0; run < std::max<std::uint64_t>(runs, 1); ++run) {
        RunFigures figures = PlayChapterOne(seed, writes);
        frames.insert(frames.end(), figures.frames.begin(), figures.frames.end());
        opens.push_back(figures.openUs);
        throughputs.push_back(figures.gameSeconds / figures.wallSeconds);
        gameSeconds = figures.gameSeconds;
    }

    fmt::print(
        "chapter one as the play command plays it (seed {}, {} runs, device services, "
        "SQLite save in a temporary folder)\n",
        seed, throughputs.size());
    fmt::print("{:<14} {:>7} {:>10} {:>10} {:>10}    share of a 16.7 ms frame\n", "engine frame",
               "frames", "median us", "p99 us", "worst us");
    for (int phase = 0; phase < 3; ++phase)
        PrintRow(kPhaseNames[phase], Times(frames, [phase](const Frame& f) {
                     return static_cast<int>(f.phase) == phase;
                 }));
    PrintRow("frames saving", Times(frames, [](const Frame& f) { return f.saved; }));
    for (int phase = 0; phase < 3; ++phase)
        PrintRow(fmt::format("  in {}", kPhaseNames[phase]), Times(frames, [phase](const Frame& f) {
                     return f.saved && static_cast<int>(f.phase) == phase;
                 }));
    PrintRow("not saving", Times(frames, [](const Frame& f) { return !f.saved; }));

    std::vector<Frame> worst = frames;
    const auto shown = std::min<std::size_t>(5, worst.size());
    std::partial_sort(worst.begin(), worst.begin() + static_cast<std::ptrdiff_t>(shown),
                      worst.end(), [](const Frame& a, const Frame& b) { return a.us > b.us; });
    fmt::print("worst frames:");
    for (std::size_t i = 0; i < shown; ++i)
        fmt::print(" {:.0f} us ({} at {:.2f} s{})", worst[i].us,
                   kPhaseNames[static_cast<int>(worst[i].phase)], worst[i].gameTime,
                   worst[i].saved ? ", saving" : "");
    fmt::print("\nsave open: median {:.0f} us\n", Percentile(opens, 0.5));
    fmt::print(
        "throughput: {:.1f} s of game per run, median {:.0f} game seconds per wall second "
        "(runs: {:.0f})\n",
        gameSeconds, Percentile(throughputs, 0.5), fmt::join(throughputs, ", "));
    return 0;
}
