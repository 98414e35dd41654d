// Chapter one as the play command plays it: the game's scenes from the splash, the device
// services, the scripted player, and the SQLite save in a fresh temporary folder. For each phase
// (boot: the frames before the first level begins; scene load: the frames that load a scene;
// play: the frames after it) it reports the engine frame's median, 99th percentile and worst,
// also as shares of the 16.7 ms frame of a 60 fps phone; then the frames that write to the save
// (the frame's thread made a write call) and the frames that wait for a disk sync, the whole
// frame's time on the processor (what a busy machine's waits add shows as the difference), where
// the syncs fall, the save's open, how often the scripted player looks at the screen, and the
// throughput: game seconds per wall second at full speed, the scripted player's looks and the
// play command's checks included.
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
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Disk syncs, by the frame's thread and by any thread.
thread_local long long tThreadSyncs = 0;
std::atomic<long long> gSyncs{0};

int CountSync(long call, int fd) {
    ++tThreadSyncs;
    ++gSyncs;
    return static_cast<int>(syscall(call, fd));
}

}  // namespace

// The save's library syncs through the dynamic linker, which finds these before the C library's.
extern "C" int fdatasync(int fd) {
    return CountSync(SYS_fdatasync, fd);
}
extern "C" int fsync(int fd) {
    return CountSync(SYS_fsync, fd);
}

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kPhoneFrameUs = 1e6 / 60.0;

enum class Phase { Boot, SceneLoad, Play };
constexpr std::array<std::string_view, 3> kPhaseNames{"boot", "scene load", "play"};

struct Frame {
    Phase phase;
    double us;       // the engine step alone
    double cpuUs;    // the whole frame (the hand, the checks, the step) on the processor
    bool saved;      // the frame's thread wrote to a file
    int syncs;       // disk syncs the frame's thread waited for
    float gameTime;  // unscaled game seconds at its end
};

struct RunFigures {
    std::vector<Frame> frames;
    double openUs = 0;
    double gameSeconds = 0;
    double wallSeconds = 0;  // every frame of the session: the hand, the checks, the step
    int looks = 0;           // the scripted player's reads of the screen
    long long openSyncs = 0, endSyncs = 0, otherThreadSyncs = 0;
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

double ThreadCpuMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

RunFigures PlayChapterOne(std::uint64_t seed, const ThreadWrites& writes) {
    char folder[] = "/tmp/level_bench-XXXXXX";
    if (!mkdtemp(folder)) throw std::runtime_error("no temporary folder");
    RunFigures run;
    bool reachedLevelTwo = false;
    const long long syncsBefore = gSyncs;
    long long threadSyncsInFrames = 0;
    long long syncsAfterFrames = 0;
    {
        const Clock::time_point beforeOpen = Clock::now();
        auto save = std::make_unique<engine::SqlitePrefs>(std::string(folder) + "/save.db");
        run.openUs = Microseconds(Clock::now() - beforeOpen);
        const auto player = app::StartGame(std::move(save), {});
        run.openSyncs = gSyncs - syncsBefore;
        const long long syncsBeforeFrames = gSyncs;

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
                const long long syncsBeforeFrame = tThreadSyncs;
                loaded = false;
                const double cpuBefore = ThreadCpuMicroseconds();
                const Clock::time_point start = Clock::now();
                if (!session.PlayFrame()) break;
                run.wallSeconds += std::chrono::duration<double>(Clock::now() - start).count();
                const double cpuUs = ThreadCpuMicroseconds() - cpuBefore;
                const Phase phase = loaded       ? Phase::SceneLoad
                                    : levelBegun ? Phase::Play
                                                 : Phase::Boot;
                const auto syncs = static_cast<int>(tThreadSyncs - syncsBeforeFrame);
                threadSyncsInFrames += syncs;
                run.frames.push_back({phase, Microseconds(session.lastStep()), cpuUs,
                                      writes.Count() != writesBefore, syncs,
                                      engine::Time::unscaledTime()});
            }
            engine::SceneManager::RemoveSceneLoadedListener(listener);
            reachedLevelTwo =
                session.journal().levelsEnded() == 1 && session.journal().begunLevel() == 2;
            run.gameSeconds = engine::Time::unscaledTime();
            run.looks = session.handCounts().looks;
            syncsAfterFrames = gSyncs;
            run.otherThreadSyncs = syncsAfterFrames - syncsBeforeFrames - threadSyncsInFrames;
            session.Finish();
        }
        std::fclose(journal);
        std::free(journalText);
    }
    run.endSyncs = gSyncs - syncsAfterFrames;  // the quit and the save's close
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
std::vector<double> Times(const std::vector<Frame>& frames, Keep keep,
                          double Frame::*value = &Frame::us) {
    std::vector<double> us;
    for (const Frame& f : frames)
        if (keep(f)) us.push_back(f.*value);
    return us;
}

// A row for each phase of the frames kept.
template <class Keep>
void PrintPhases(const std::vector<Frame>& frames, Keep keep, std::string_view indent = "  in ",
                 double Frame::*value = &Frame::us) {
    for (int phase = 0; phase < 3; ++phase) {
        const auto inPhase = [&](const Frame& f) {
            return keep(f) && static_cast<int>(f.phase) == phase;
        };
        PrintRow(fmt::format("{}{}", indent, kPhaseNames[phase]), Times(frames, inPhase, value));
    }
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
    long long looks = 0, openSyncs = 0, endSyncs = 0, otherThreadSyncs = 0;
    for (std::uint64_t run = 0; run < std::max<std::uint64_t>(runs, 1); ++run) {
        RunFigures figures = PlayChapterOne(seed, writes);
        frames.insert(frames.end(), figures.frames.begin(), figures.frames.end());
        opens.push_back(figures.openUs);
        throughputs.push_back(figures.gameSeconds / figures.wallSeconds);
        gameSeconds = figures.gameSeconds;
        looks += figures.looks;
        openSyncs += figures.openSyncs;
        endSyncs += figures.endSyncs;
        otherThreadSyncs += figures.otherThreadSyncs;
    }
    const auto runCount = static_cast<double>(throughputs.size());
    const auto all = [](const Frame&) { return true; };

    fmt::print(
        "chapter one as the play command plays it (seed {}, {} runs, device services, "
        "SQLite save in a temporary folder)\n",
        seed, throughputs.size());
    fmt::print("{:<14} {:>7} {:>10} {:>10} {:>10}    share of a 16.7 ms frame\n", "engine frame",
               "frames", "median us", "p99 us", "worst us");
    PrintPhases(frames, all, "");
    const auto saving = [](const Frame& f) { return f.saved; };
    PrintRow("frames saving", Times(frames, saving));
    PrintPhases(frames, saving);
    PrintRow("not saving", Times(frames, [](const Frame& f) { return !f.saved; }));
    const auto syncing = [](const Frame& f) { return f.syncs > 0; };
    PrintRow("frames syncing", Times(frames, syncing));
    PrintPhases(frames, syncing);
    fmt::print("whole frame on the processor (the hand, the checks, the step)\n");
    PrintPhases(frames, all, "", &Frame::cpuUs);

    std::vector<Frame> worst = frames;
    const auto shown = std::min<std::size_t>(5, worst.size());
    std::partial_sort(worst.begin(), worst.begin() + static_cast<std::ptrdiff_t>(shown),
                      worst.end(), [](const Frame& a, const Frame& b) { return a.us > b.us; });
    fmt::print("worst frames:");
    for (std::size_t i = 0; i < shown; ++i)
        fmt::print("{} {:.0f} us ({} at {:.2f} s, {:.0f} us on the processor{}{})", i ? "," : "",
                   worst[i].us, kPhaseNames[static_cast<int>(worst[i].phase)], worst[i].gameTime,
                   worst[i].cpuUs, worst[i].saved ? ", saving" : "",
                   worst[i].syncs ? fmt::format(", {} syncs", worst[i].syncs) : "");
    std::array<long long, 3> frameSyncs{};
    for (const Frame& f : frames) frameSyncs[static_cast<int>(f.phase)] += f.syncs;
    fmt::print(
        "\ndisk syncs per run: {:.1f} at the save's open and the start, {:.1f} in boot frames, "
        "{:.1f} in scene loads, {:.1f} in play frames, {:.1f} off the frame's thread, {:.1f} at "
        "the quit and the save's close\n",
        static_cast<double>(openSyncs) / runCount, static_cast<double>(frameSyncs[0]) / runCount,
        static_cast<double>(frameSyncs[1]) / runCount,
        static_cast<double>(frameSyncs[2]) / runCount,
        static_cast<double>(otherThreadSyncs) / runCount, static_cast<double>(endSyncs) / runCount);
    if (openSyncs + endSyncs == 0) fmt::print(stderr, "no disk syncs seen: syncs not counted\n");
    fmt::print("save open: median {:.0f} us\n", Percentile(opens, 0.5));
    const double looksPerSecond = static_cast<double>(looks) / runCount / gameSeconds;
    fmt::print(
        "scripted player: {:.2f} looks at the screen per game second (one every {:.0f} ms)\n",
        looksPerSecond, 1000 / looksPerSecond);
    fmt::print(
        "throughput: {:.1f} s of game per run, median {:.0f} game seconds per wall second "
        "(runs: {:.0f})\n",
        gameSeconds, Percentile(throughputs, 0.5), fmt::join(throughputs, ", "));
    return 0;
}
