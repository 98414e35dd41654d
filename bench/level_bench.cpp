// The game's levels as the play command plays them: the game's scenes from the splash, the
// device services, the scripted player, and the SQLite save in a fresh temporary folder (a new
// game, or a copy of a save prepared for the level to start at). Plays to the begin of a level
// (level 2 by default: chapter one alone) with the meta house and the energy games on the way.
//
// For each phase (boot: the frames before the first level begins; scene load: the frames that
// load a scene; play: the frames after it) it reports the engine frame's median, 99th percentile
// and worst, also as shares of the 16.7 ms frame of a 60 fps phone; then the frames that write to
// the save (the frame's thread made a write call) and the frames that wait for a disk sync, the
// whole frame's time on the processor (what a busy machine's waits add shows as the difference),
// where the syncs fall, the save's open, how often the scripted player looks at the screen, and
// the throughput: game seconds per wall second at full speed, the scripted player's looks and
// the play command's checks included. Then a row per scene (each level's scene, the meta house,
// each energy game): its play frames and its worst load, on the wall and on the processor, each
// a median over the runs; the heaviest level scene, and the worst frame and load of any level
// scene against the goals of a phone's frame.
//
// Usage: level_bench [--runs N] [--seed N] [--to-level L] [--save FILE] [--remote-values=PATH]
//   (each run plays from a new game, or from a copy of FILE, to level L's begin)
#include "app/PlaySession.h"
#include "content/BuildList.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/save/SqlitePrefs.h"
#include "engine/scene/Scene.h"
#include "engine/services/DeviceServices.h"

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
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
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

// The save's library, linked in statically, calls these rather than the C library's.
extern "C" int fdatasync(int fd) {
    return CountSync(SYS_fdatasync, fd);
}
extern "C" int fsync(int fd) {
    return CountSync(SYS_fsync, fd);
}

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kPhoneFrameUs = 1e6 / 60.0;
// The goals, as shares of the phone's frame.
constexpr double kWorstFrameGoal = 0.05;
constexpr double kWorstLoadGoal = 0.25;
constexpr double kP99Goal = 0.005;
// No run plays this many levels: the bench stops the session itself at the level asked for.
constexpr int kUnreachedLevels = 1000;

enum class Phase : std::uint8_t { Boot, SceneLoad, Play };
constexpr std::array<std::string_view, 3> kPhaseNames{"boot", "scene load", "play"};

struct Frame {
    float us;            // the engine step alone
    float cpuUs;         // the whole frame (the hand, the checks, the step) on the processor
    float gameTime;      // unscaled game seconds at its end
    std::int16_t scene;  // the active scene's build index at its end
    std::int16_t level;  // the level begun last at its end, 0 before the first
    Phase phase;
    bool saved;           // the frame's thread wrote to a file
    std::uint16_t syncs;  // disk syncs the frame's thread waited for
};

struct Options {
    std::uint64_t runs = 3;
    std::uint64_t seed = 1;
    std::uint64_t toLevel = 2;
    std::string save;  // empty: a new game
    engine::DeviceServiceOptions services;
};

struct RunFigures {
    std::vector<Frame> frames;
    std::vector<std::string> sceneNames;  // by build index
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

// The save file and its log, copied into the folder as the save to play from.
void CopySave(const std::string& from, const std::filesystem::path& to) {
    namespace fs = std::filesystem;
    if (!fs::is_regular_file(from)) throw std::runtime_error(fmt::format("no save file {}", from));
    fs::copy_file(from, to);
    if (fs::is_regular_file(from + "-wal")) fs::copy_file(from + "-wal", to.string() + "-wal");
}

// The journal's line before the session's summary: why a run stopped early.
std::string LastNote(std::string_view journal) {
    const auto summary = journal.rfind("\nScripted player");
    if (summary == std::string_view::npos) return "no journal";
    const std::string_view before = journal.substr(0, summary);
    const auto start = before.rfind('\n');
    return std::string(before.substr(start == std::string_view::npos ? 0 : start + 1));
}

RunFigures PlayRun(const Options& options, const ThreadWrites& writes) {
    char folder[] = "/tmp/level_bench-XXXXXX";
    if (!mkdtemp(folder)) throw std::runtime_error("no temporary folder");
    const std::filesystem::path file = std::filesystem::path(folder) / "save.db";
    RunFigures run;
    std::optional<int> reached;
    std::string stopped;
    // The frame's thread's syncs by where they fall; every other thread's over the whole run.
    const long long syncsBefore = gSyncs;
    const long long ownSyncsBefore = tThreadSyncs;
    long long ownSyncsAfterFrames = 0;
    try {
        if (!options.save.empty()) CopySave(options.save, file);
        const Clock::time_point beforeOpen = Clock::now();
        auto save = std::make_unique<engine::SqlitePrefs>(file.string());
        run.openUs = Microseconds(Clock::now() - beforeOpen);
        if (save->outcome() != engine::SqlitePrefs::Outcome::Opened)
            fmt::print(stderr, "the save: {}\n", engine::ToString(save->outcome()));
        auto player = app::StartGame(std::move(save), options.services);
        run.openSyncs = tThreadSyncs - ownSyncsBefore;
        for (int i = 0; i < engine::SceneManager::BuildCount(); ++i)
            run.sceneNames.push_back(
                engine::SceneNameFromPath(engine::SceneManager::BuildEntry(i).path));

        char* journalText = nullptr;
        std::size_t journalSize = 0;
        std::FILE* journal = open_memstream(&journalText, &journalSize);
        {
            app::PlayGoal goal;
            goal.levels = kUnreachedLevels;
            goal.style.seed = options.seed;
            app::PlaySession session(*player, goal, journal);
            bool loaded = false;
            const int listener = engine::SceneManager::AddSceneLoadedListener(
                [&loaded](const engine::Scene&) { loaded = true; });
            const auto toLevel = static_cast<int>(options.toLevel);
            while (session.journal().begunLevel().value_or(0) < toLevel) {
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
                run.frames.push_back(
                    {static_cast<float>(Microseconds(session.lastStep())),
                     static_cast<float>(cpuUs), engine::Time::unscaledTime(),
                     static_cast<std::int16_t>(engine::SceneManager::ActiveScene().buildIndex()),
                     static_cast<std::int16_t>(session.journal().begunLevel().value_or(0)), phase,
                     writes.Count() != writesBefore, static_cast<std::uint16_t>(syncs)});
            }
            engine::SceneManager::RemoveSceneLoadedListener(listener);
            reached = session.journal().begunLevel();
            run.gameSeconds = engine::Time::unscaledTime();
            run.looks = session.handCounts().looks;
            ownSyncsAfterFrames = tThreadSyncs;
            session.Finish();
        }
        std::fclose(journal);
        stopped = LastNote(std::string_view(journalText, journalSize));
        std::free(journalText);
        player.reset();  // the save's close, after its thread's last flush
        run.endSyncs = tThreadSyncs - ownSyncsAfterFrames;  // the quit and the save's close
        run.otherThreadSyncs = (gSyncs - syncsBefore) - (tThreadSyncs - ownSyncsBefore);
    } catch (...) {
        std::filesystem::remove_all(folder);
        throw;
    }
    std::filesystem::remove_all(folder);
    if (reached.value_or(0) < static_cast<int>(options.toLevel))
        throw std::runtime_error(
            fmt::format("the run stopped before level {} began (last begun: "
                        "{}): {}",
                        options.toLevel, reached.value_or(0), stopped));
    return run;
}

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at),
                     values.end());
    return values[at];
}

// The machine's load average over the last minute: on a busy machine frames wait for a core.
std::string LoadAverage() {
    std::FILE* file = std::fopen("/proc/loadavg", "r");
    if (!file) return "unknown";
    std::array<char, 16> load{};
    const bool read = std::fscanf(file, "%15s", load.data()) == 1;
    std::fclose(file);
    return read ? load.data() : "unknown";
}

double Share(double us) {
    return 100 * us / kPhoneFrameUs;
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
               name, us.size(), median, p99, worst, Share(median), Share(p99), Share(worst));
}

template <class Keep>
std::vector<double> Times(const std::vector<Frame>& frames, Keep keep,
                          float Frame::*value = &Frame::us) {
    std::vector<double> us;
    for (const Frame& f : frames)
        if (keep(f)) us.push_back(f.*value);
    return us;
}

// A row for each phase of the frames kept.
template <class Keep>
void PrintPhases(const std::vector<Frame>& frames, Keep keep, std::string_view indent = "  in ",
                 float Frame::*value = &Frame::us) {
    for (int phase = 0; phase < 3; ++phase) {
        const auto inPhase = [&](const Frame& f) {
            return keep(f) && static_cast<int>(f.phase) == phase;
        };
        PrintRow(fmt::format("{}{}", indent, kPhaseNames[phase]), Times(frames, inPhase, value));
    }
}

// One scene's figures in one run: its play frames, and its worst load.
struct SceneFigures {
    double frames = 0;
    double median = 0, p99 = 0, worst = 0;           // the engine step, us
    double cpuMedian = 0, cpuP99 = 0, cpuWorst = 0;  // the whole frame on the processor, us
    double loadUs = 0, loadCpuUs = 0;                // its worst load
};
constexpr std::array<double SceneFigures::*, 9> kSceneFields{
    &SceneFigures::frames,   &SceneFigures::median,    &SceneFigures::p99,
    &SceneFigures::worst,    &SceneFigures::cpuMedian, &SceneFigures::cpuP99,
    &SceneFigures::cpuWorst, &SceneFigures::loadUs,    &SceneFigures::loadCpuUs};

std::map<int, SceneFigures> FiguresByScene(const std::vector<Frame>& frames) {
    std::map<int, std::vector<double>> step, cpu;
    std::map<int, SceneFigures> scenes;
    for (const Frame& f : frames) {
        if (f.phase == Phase::Play) {
            step[f.scene].push_back(f.us);
            cpu[f.scene].push_back(f.cpuUs);
        } else if (f.phase == Phase::SceneLoad) {
            SceneFigures& scene = scenes[f.scene];
            scene.loadUs = std::max<double>(scene.loadUs, f.us);
            scene.loadCpuUs = std::max<double>(scene.loadCpuUs, f.cpuUs);
        }
    }
    for (const auto& [index, us] : step) {
        SceneFigures& scene = scenes[index];
        const std::vector<double>& cpuUs = cpu[index];
        scene.frames = static_cast<double>(us.size());
        scene.median = Percentile(us, 0.5);
        scene.p99 = Percentile(us, 0.99);
        scene.worst = *std::max_element(us.begin(), us.end());
        scene.cpuMedian = Percentile(cpuUs, 0.5);
        scene.cpuP99 = Percentile(cpuUs, 0.99);
        scene.cpuWorst = *std::max_element(cpuUs.begin(), cpuUs.end());
    }
    return scenes;
}

// Each figure the median of the runs that played the scene.
std::map<int, SceneFigures> MedianOfRuns(const std::vector<std::map<int, SceneFigures>>& runs) {
    std::map<int, std::vector<SceneFigures>> byScene;
    for (const auto& run : runs)
        for (const auto& [index, figures] : run) byScene[index].push_back(figures);
    std::map<int, SceneFigures> medians;
    for (const auto& [index, all] : byScene)
        for (const auto field : kSceneFields) {
            std::vector<double> values;
            for (const SceneFigures& figures : all) values.push_back(figures.*field);
            medians[index].*field = Percentile(values, 0.5);
        }
    return medians;
}

bool IsLevelScene(std::string_view name) {
    return std::find(content::kLevelScenes.begin(), content::kLevelScenes.end(), name) !=
           content::kLevelScenes.end();
}

// The levels begun while the scene played, as "1" or "1,20".
std::map<int, std::string> LevelsByScene(const std::vector<Frame>& frames) {
    std::map<int, std::set<int>> levels;
    for (const Frame& f : frames)
        if (f.phase == Phase::Play) levels[f.scene].insert(f.level);
    std::map<int, std::string> text;
    for (const auto& [index, set] : levels) text[index] = fmt::format("{}", fmt::join(set, ","));
    return text;
}

std::string_view Verdict(double us, double goal) {
    return us < goal * kPhoneFrameUs ? "met" : "not met";
}

void PrintScenes(const std::map<int, SceneFigures>& scenes,
                 const std::map<int, std::string>& levels, const std::vector<std::string>& names) {
    fmt::print(
        "per scene (medians over the runs): play frames, the engine step and the whole frame on "
        "the processor; the scene's worst load\n");
    fmt::print("{:<27} {:>6} {:>7} {:>9} {:>8} {:>8} {:>9} {:>8} {:>8} {:>9} {:>9}\n", "", "", "",
               "step us", "", "", "cpu us", "", "", "load ms", "load ms");
    fmt::print("{:<27} {:>6} {:>7} {:>9} {:>8} {:>8} {:>9} {:>8} {:>8} {:>9} {:>9}\n", "scene",
               "levels", "frames", "median", "p99", "worst", "median", "p99", "worst", "step",
               "cpu");
    for (const auto& [index, s] : scenes) {
        const std::string& name = names.at(static_cast<std::size_t>(index));
        const auto level = IsLevelScene(name) ? levels.find(index) : levels.end();
        fmt::print(
            "{:<27} {:>6} {:>7.0f} {:>9.1f} {:>8.1f} {:>8.0f} {:>9.1f} {:>8.1f} {:>8.0f} {:>9.2f} "
            "{:>9.2f}\n",
            name, level == levels.end() ? "-" : level->second, s.frames, s.median, s.p99, s.worst,
            s.cpuMedian, s.cpuP99, s.cpuWorst, s.loadUs / 1000, s.loadCpuUs / 1000);
    }
}

// The heaviest level scene and the worst of any level scene, against the goals.
void PrintSummary(const std::map<int, SceneFigures>& scenes,
                  const std::vector<std::string>& names) {
    std::optional<int> heaviest, worstFrame, worstCpuFrame, worstLoad, worstCpuLoad, worstP99;
    const auto most = [&](std::optional<int>& best, int index, double SceneFigures::*field) {
        if (!best || scenes.at(index).*field > scenes.at(*best).*field) best = index;
    };
    for (const auto& [index, s] : scenes) {
        if (!IsLevelScene(names.at(static_cast<std::size_t>(index)))) continue;
        if (s.frames > 0) {
            most(heaviest, index, &SceneFigures::cpuMedian);
            most(worstFrame, index, &SceneFigures::worst);
            most(worstCpuFrame, index, &SceneFigures::cpuWorst);
            most(worstP99, index, &SceneFigures::cpuP99);
        }
        most(worstLoad, index, &SceneFigures::loadUs);
        most(worstCpuLoad, index, &SceneFigures::loadCpuUs);
    }
    if (!heaviest || !worstLoad) return;
    const auto name = [&](int index) { return names.at(static_cast<std::size_t>(index)); };
    const SceneFigures& h = scenes.at(*heaviest);
    fmt::print(
        "heaviest level scene (by the median frame on the processor): {}: median {:.1f} us on "
        "the processor ({:.2f} %), 99th percentile {:.1f} us ({:.2f} %, goal under {:.1f} %: {}); "
        "engine step median {:.1f} us, 99th percentile {:.1f} us ({:.2f} %)\n",
        name(*heaviest), h.cpuMedian, Share(h.cpuMedian), h.cpuP99, Share(h.cpuP99), 100 * kP99Goal,
        Verdict(h.cpuP99, kP99Goal), h.median, h.p99, Share(h.p99));
    const SceneFigures& p = scenes.at(*worstP99);
    fmt::print(
        "highest 99th percentile of a level scene: {} {:.1f} us on the processor ({:.2f} %: "
        "{}), engine step {:.1f} us ({:.2f} %: {})\n",
        name(*worstP99), p.cpuP99, Share(p.cpuP99), Verdict(p.cpuP99, kP99Goal), p.p99,
        Share(p.p99), Verdict(p.p99, kP99Goal));
    const double frameCpu = scenes.at(*worstCpuFrame).cpuWorst;
    const double frameStep = scenes.at(*worstFrame).worst;
    fmt::print(
        "worst play frame of a level scene: {:.0f} us on the processor in {} ({:.2f} %, goal "
        "under {:.0f} %: {}); engine step {:.0f} us on the wall in {} ({:.2f} %: {})\n",
        frameCpu, name(*worstCpuFrame), Share(frameCpu), 100 * kWorstFrameGoal,
        Verdict(frameCpu, kWorstFrameGoal), frameStep, name(*worstFrame), Share(frameStep),
        Verdict(frameStep, kWorstFrameGoal));
    const double loadCpu = scenes.at(*worstCpuLoad).loadCpuUs;
    const double loadStep = scenes.at(*worstLoad).loadUs;
    fmt::print(
        "worst load of a level scene: {:.2f} ms on the processor in {} ({:.1f} %, goal under "
        "{:.0f} %: {}); engine step {:.2f} ms on the wall in {} ({:.1f} %: {})\n",
        loadCpu / 1000, name(*worstCpuLoad), Share(loadCpu), 100 * kWorstLoadGoal,
        Verdict(loadCpu, kWorstLoadGoal), loadStep / 1000, name(*worstLoad), Share(loadStep),
        Verdict(loadStep, kWorstLoadGoal));
}

bool ReadFlag(int argc, char** argv, int& i, std::string_view flag, std::uint64_t& value) {
    if (argv[i] != flag || i + 1 >= argc) return false;
    const std::string_view text = argv[++i];
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

std::optional<Options> ReadOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        if (ReadFlag(argc, argv, i, "--runs", options.runs) ||
            ReadFlag(argc, argv, i, "--seed", options.seed) ||
            ReadFlag(argc, argv, i, "--to-level", options.toLevel))
            continue;
        if (argv[i] == std::string_view("--save") && i + 1 < argc) {
            options.save = argv[++i];
            continue;
        }
        try {
            if (engine::ReadDeviceServiceFlag(argv[i], options.services)) continue;
        } catch (const std::invalid_argument&) {
        }
        return std::nullopt;
    }
    if (options.toLevel < 2) return std::nullopt;
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = ReadOptions(argc, argv);
    if (!options) {
        fmt::print(stderr,
                   "usage: level_bench [--runs N] [--seed N] [--to-level L (2 or more)] "
                   "[--save FILE] [--remote-values=PATH] [--ads=...]\n");
        return 2;
    }
    engine::Log::SetEcho(false);
    const std::string loadBefore = LoadAverage();
    const ThreadWrites writes;
    if (!writes.Available()) fmt::print(stderr, "no /proc/thread-self/io: saves not seen\n");

    std::vector<Frame> frames;
    std::vector<std::map<int, SceneFigures>> sceneRuns;
    std::vector<std::string> sceneNames;
    std::vector<double> opens, throughputs;
    double gameSeconds = 0;
    long long looks = 0, openSyncs = 0, endSyncs = 0, otherThreadSyncs = 0;
    for (std::uint64_t run = 0; run < std::max<std::uint64_t>(options->runs, 1); ++run) {
        RunFigures figures;
        try {
            figures = PlayRun(*options, writes);
        } catch (const std::exception& e) {
            fmt::print(stderr, "level_bench: {}\n", e.what());
            return 1;
        }
        sceneRuns.push_back(FiguresByScene(figures.frames));
        frames.insert(frames.end(), figures.frames.begin(), figures.frames.end());
        sceneNames = figures.sceneNames;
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

    const std::string what =
        options->toLevel == 2 && options->save.empty()
            ? std::string("chapter one as the play command plays it")
            : fmt::format(
                  "the levels to level {}'s begin as the play "
                  "command plays them, from {}",
                  options->toLevel,
                  options->save.empty() ? "a new game" : "a copy of " + options->save);
    fmt::print("{} (seed {}, {} runs, device services, SQLite save in a temporary folder{})\n",
               what, options->seed, throughputs.size(),
               options->services.remoteValuesFile.empty()
                   ? ""
                   : ", remote values from " + options->services.remoteValuesFile);
    fmt::print("machine: load average {} at the start, {} at the end (last minute), {} cores\n",
               loadBefore, LoadAverage(), std::thread::hardware_concurrency());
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
        fmt::print("{} {:.0f} us ({} in {} at {:.2f} s, {:.0f} us on the processor{}{})",
                   i ? "," : "", worst[i].us, kPhaseNames[static_cast<int>(worst[i].phase)],
                   sceneNames.at(static_cast<std::size_t>(worst[i].scene)), worst[i].gameTime,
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
    const std::map<int, SceneFigures> scenes = MedianOfRuns(sceneRuns);
    PrintScenes(scenes, LevelsByScene(frames), sceneNames);
    PrintSummary(scenes, sceneNames);
    return 0;
}
