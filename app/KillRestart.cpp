// Plays the first chapters with the play command and kills it (SIGKILL) at seeded random
// moments, restarting it each time from its save file until it reaches the level asked for
// (--to-level, 2 by default: chapter one alone), with fresh profiles until the kills asked for
// are in. After every kill it
// reads the save and the journal of the killed run and checks that the game can be trusted with
// a sudden death:
//   - every restart loads (no run fails by itself, each one that lives long enough begins a level),
//   - the saved level never goes back,
//   - no card is paid twice (in the journals, nor a paid card's saved flag cleared),
//   - the saved diamonds never fall unless the journal shows a spend,
//   - the saved board is worth no more than what came onto it (thrown notes, those still in a
//     passer-by's hand that are saved on their cell, change, merge gains) less what was paid to
//     cards: no note is kept twice.
// It prints the counts (kills, restarts, violations), each violation, and how many kills caught a
// note in the air (saved on its cell, not landed): each is held to the same account. After each
// fresh profile it prints the tally so far, so a run stopped from outside still reports.
// With --from-save every profile starts from a copy of a save left at an earlier level's begin,
// so the kills can be spent on one stretch of the game at a time.
#include "content/BuildList.h"
#include "content/economy/Board.h"
#include "engine/core/Log.h"
#include "engine/save/SqlitePrefs.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    int kills = 30;
    int toLevel = 2;
    std::uint64_t seed = 1;
    std::string binary;
    // A save each fresh profile starts from (a copy), instead of an empty one.
    std::string fromSave;
    bool verbose = false;
};

struct RunResult {
    std::vector<std::string> lines;
    bool killed = false;
    int exitCode = 0;
    double seconds = 0;
    // When the journal said the target level begins (the run is stopped there), if it did.
    std::optional<double> targetSeconds;
};

// The level a journal line says begins, or 0.
int LevelBegun(const std::string& line) {
    int n = 0;
    if (const auto at = line.find("level "); at != std::string::npos &&
                                             line.find(" begins", at) != std::string::npos &&
                                             std::sscanf(line.c_str() + at, "level %d", &n) == 1)
        return n;
    return 0;
}

// Runs the play command on the save file; kills it after `after` seconds unless it ends first.
// The run plays `levels` levels, to the begin of the next one; it is stopped once the target
// level begins (a skipped level makes the count one too many), which is not a kill.
RunResult RunChild(const Options& options, const std::string& save, std::uint64_t seed, int levels,
                   std::optional<double> after) {
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe failed");
    const std::string seedText = std::to_string(seed);
    const std::string levelsText = std::to_string(levels);
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        const int devNull = open("/dev/null", O_WRONLY);
        if (devNull >= 0) dup2(devNull, STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        execl(options.binary.c_str(), options.binary.c_str(), "--save", save.c_str(), "--levels",
              levelsText.c_str(), "--seed", seedText.c_str(), "--trace",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    fcntl(out[0], F_SETFL, O_NONBLOCK);
    RunResult result;
    std::string pending;
    const auto start = Clock::now();
    std::size_t scanned = 0;
    auto drain = [&] {
        char buffer[4096];
        for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) pending.append(buffer, n);
        for (std::size_t end;
             !result.targetSeconds && (end = pending.find('\n', scanned)) != std::string::npos;
             scanned = end + 1)
            if (LevelBegun(pending.substr(scanned, end - scanned)) >= options.toLevel)
                result.targetSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    };
    int status = 0;
    for (;;) {
        drain();
        if (waitpid(pid, &status, WNOHANG) == pid) break;
        if (result.targetSeconds) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            status = 0;
            break;
        }
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        if (after && elapsed >= *after) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            result.killed = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    drain();
    close(out[0]);
    if (!result.killed) result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream text(pending);
    for (std::string line; std::getline(text, line);) result.lines.push_back(line);
    return result;
}

// What the save file holds that the checks read.
struct Snapshot {
    int level = 1;
    int diamonds = 0;
    long long boardValue = 0;
    std::set<std::string> paidCards;
};

int IntOf(const engine::PrefsBackend& prefs, const std::string& key, int fallback) {
    const engine::PrefValue* value = prefs.Find(key);
    if (!value) return fallback;
    if (const int* i = std::get_if<int>(value)) return *i;
    return fallback;
}

Snapshot Read(const std::string& save, const std::vector<std::string>& cardNames) {
    engine::SqlitePrefs prefs(save);
    Snapshot s;
    s.level = IntOf(prefs, "CurrentLevel", 1);
    s.diamonds = IntOf(prefs, "CurrentCoin", 0);
    for (int cell = 0; cell < content::kBoardColumns * content::kBoardRows; ++cell) {
        const int tier = IntOf(prefs, "MoneyLevelOnGrid" + std::to_string(cell), 99);
        if (tier >= 0 && tier < static_cast<int>(content::kNoteCash.size()))
            s.boardValue += content::kNoteCash[static_cast<std::size_t>(tier)];
    }
    for (const std::string& card : cardNames)
        if (IntOf(prefs, card, 0) == 1) s.paidCards.insert(card);
    return s;
}

// What one run's journal says.
struct JournalFacts {
    bool begunLevel = false;
    bool reachedTarget = false;
    // Each paid card with the level it was paid in, below the target.
    std::vector<std::string> cardsPaid;
    long long moneyIn = 0;
    long long moneyOut = 0;
    bool spentDiamonds = false;
    // A transfer is announced inside the write that saves it: when the run was stopped there,
    // the save holds the board before it, so the board may hold what the last lines took off it.
    // Only the last transfer can be cut short, and it is among the lines of the last frame (they
    // share their time stamp): the most any run of lines that ends the journal took off.
    long long unsavedTakings = 0;
    // Notes saved on a cell in the air whose landing the run did not reach.
    int inTheAir = 0;
};

JournalFacts ReadJournal(const std::vector<std::string>& lines, int toLevel) {
    JournalFacts facts;
    int level = 0;
    std::string lastStamp;
    std::vector<long long> lastFrame;
    std::multiset<int> airborne;
    for (const std::string& line : lines) {
        if (const int n = LevelBegun(line); n > 0) {
            facts.begunLevel = true;
            level = n;
            if (n >= toLevel) facts.reachedTarget = true;
        }
        if (const auto at = line.find("card '");
            at != std::string::npos && level >= 1 && level < toLevel) {
            const auto end = line.find('\'', at + 6);
            facts.cardsPaid.push_back(
                fmt::format("{} (level {})", line.substr(at + 6, end - at - 6), level));
        }
        if (const auto at = line.find("money "); at != std::string::npos) {
            long long amount = 0;
            if (std::sscanf(line.c_str() + at, "money %lld", &amount) == 1) {
                if (amount >= 0)
                    facts.moneyIn += amount;
                else
                    facts.moneyOut -= amount;
                const std::string stamp = line.substr(0, line.find(" s "));
                if (stamp != lastStamp) lastFrame.clear();
                lastStamp = stamp;
                lastFrame.push_back(amount);
            }
            int cell = 0;
            if (const auto air = line.find("in the air to cell ");
                air != std::string::npos && std::sscanf(line.c_str() + air + 19, "%d", &cell) == 1)
                airborne.insert(cell);
        }
        int landed = 0;
        if (const auto at = line.find("note lands on cell ");
            at != std::string::npos && std::sscanf(line.c_str() + at + 19, "%d", &landed) == 1)
            if (const auto it = airborne.find(landed); it != airborne.end()) airborne.erase(it);
        if (line.find("diamonds -") != std::string::npos) facts.spentDiamonds = true;
    }
    facts.inTheAir = static_cast<int>(airborne.size());
    long long taken = 0;
    for (auto it = lastFrame.rbegin(); it != lastFrame.rend(); ++it)
        facts.unsavedTakings = std::max(facts.unsavedTakings, taken -= *it);
    return facts;
}

std::optional<Options> Parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--kills" && hasValue)
            options.kills = std::atoi(argv[++i]);
        else if (arg == "--to-level" && hasValue)
            options.toLevel = std::atoi(argv[++i]);
        else if (arg == "--seed" && hasValue)
            options.seed = std::strtoull(argv[++i], nullptr, 10);
        else if (arg == "--binary" && hasValue)
            options.binary = argv[++i];
        else if (arg == "--from-save" && hasValue)
            options.fromSave = argv[++i];
        else if (arg == "--verbose")
            options.verbose = true;
        else
            return std::nullopt;
    }
    if (options.binary.empty() || options.kills < 0 || options.toLevel < 2 ||
        options.toLevel > static_cast<int>(content::kLevelScenes.size()) + 1)
        return std::nullopt;
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    const auto options = Parse(argc, argv);
    if (!options) {
        fmt::print(
            stderr,
            "usage: sparechange-kills --binary PATH [--kills N] [--to-level L] [--seed S] "
            "[--from-save SAVE] [--verbose]\n"
            "  Kills the play command at random moments of the chapters before level L (2 to 20,\n"
            "  default 2; 20 is chapter one of the next round) and restarts it from its save\n"
            "  until level L begins; prints kills, restarts and violations. With --from-save each\n"
            "  profile starts from a copy of SAVE (a save the play command left at an earlier\n"
            "  level's begin) instead of an empty one.\n");
        return 2;
    }
    engine::Log::SetEchoLevel(engine::LogLevel::Error);
    const auto dir = std::filesystem::temp_directory_path() /
                     fmt::format("sparechange-kills-{}-{}", getpid(), options->seed);
    // A folder left by an earlier tool of the same process id would hand old saves out as fresh.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const int toLevel = options->toLevel;
    std::vector<std::string> cardNames;
    for (int level = 1; level < toLevel; ++level)
        for (std::string& card : content::ChapterCardNames(level))
            cardNames.push_back(std::move(card));

    // A fresh profile: an empty save, or a copy of the one asked for with its log.
    auto freshSave = [&](const std::string& save) {
        if (options->fromSave.empty()) return Snapshot{};
        for (const char* suffix : {"", "-wal"})
            if (std::filesystem::exists(options->fromSave + suffix))
                std::filesystem::copy_file(options->fromSave + suffix, save + suffix,
                                           std::filesystem::copy_options::overwrite_existing);
        return Read(save, cardNames);
    };
    if (!options->fromSave.empty()) {
        if (!std::filesystem::is_regular_file(options->fromSave)) {
            fmt::print(stderr, "sparechange-kills: --from-save {}: no such save file\n",
                       options->fromSave);
            return 2;
        }
        if (const int level = freshSave((dir / "probe.db").string()).level; level >= toLevel) {
            fmt::print(stderr, "sparechange-kills: --from-save {} is at level {}, not below {}\n",
                       options->fromSave, level, toLevel);
            return 2;
        }
    }

    // How long the chapters take unhurt, to spread the kills over them.
    const std::string referenceSave = (dir / "reference.db").string();
    const int startLevel = freshSave(referenceSave).level;
    const RunResult reference =
        RunChild(*options, referenceSave, options->seed, toLevel - startLevel, std::nullopt);
    const double span = std::max(0.05, reference.targetSeconds.value_or(reference.seconds));
    fmt::print("An unhurt run takes {:.2f} s (exit code {}); kills fall within that.\n", span,
               reference.exitCode);

    std::mt19937_64 random(options->seed);
    std::uniform_real_distribution<double> moment(0.0, span);
    std::vector<std::string> violations;
    int kills = 0;
    int killsInTheAir = 0;
    int restarts = 0;
    int sessions = 0;
    std::size_t reported = 0;
    bool allReached = true;
    // Fresh profiles, each killed and restarted until it reaches the level, until the kills are in.
    for (int run = 0; allReached && (sessions == 0 || kills < options->kills); ++sessions) {
        const std::string save = (dir / fmt::format("save-{}.db", sessions)).string();
        std::multiset<std::string> cardsPaid;
        Snapshot before = freshSave(save);
        bool reached = false;
        for (bool first = true; !reached; first = false, ++run) {
            auto violation = [&](std::string what) {
                violations.push_back(fmt::format("run {}: {}", run, std::move(what)));
            };
            const bool killThisOne = kills < options->kills;
            const RunResult result =
                RunChild(*options, save, options->seed + static_cast<std::uint64_t>(run),
                         std::max(1, toLevel - before.level),
                         killThisOne ? std::optional(moment(random)) : std::nullopt);
            if (!first) ++restarts;
            if (result.killed) ++kills;
            const JournalFacts facts = ReadJournal(result.lines, toLevel);
            const Snapshot after = Read(save, cardNames);

            if (!result.killed && result.exitCode != 0) {
                std::string tail;
                for (std::size_t i = result.lines.size() > 4 ? result.lines.size() - 4 : 0;
                     i < result.lines.size(); ++i)
                    tail += "\n      " + result.lines[i];
                violation(fmt::format("the run ended by itself with exit code {}:{}",
                                      result.exitCode, tail));
            }
            if (!result.killed && !facts.begunLevel) violation("the run never began a level");
            if (after.level < before.level)
                violation(fmt::format("the saved level went back from {} to {}", before.level,
                                      after.level));
            for (const std::string& card : facts.cardsPaid)
                if (cardsPaid.insert(card); cardsPaid.count(card) > 1)
                    violation(fmt::format("card '{}' was paid again", card));
            // A level's end resets its chapter's cards; within a level none is lost.
            if (after.level == before.level)
                for (const std::string& card : before.paidCards)
                    if (!after.paidCards.count(card))
                        violation(fmt::format("paid card '{}' lost its saved flag", card));
            if (result.killed && facts.inTheAir > 0) ++killsInTheAir;
            const long long bound = before.boardValue + facts.moneyIn - facts.moneyOut +
                                    (result.killed ? facts.unsavedTakings : 0);
            if (after.level == before.level && after.boardValue > bound) {
                violation(fmt::format("the board holds {} $, more than the {} $ that can be there",
                                      after.boardValue, bound));
                if (options->verbose) {
                    fmt::print("    before: board {} $; journal in {}, out {}, cut short {}\n",
                               before.boardValue, facts.moneyIn, facts.moneyOut,
                               facts.unsavedTakings);
                    for (const std::string& line : result.lines) fmt::print("    | {}\n", line);
                    engine::SqlitePrefs prefs(save);
                    std::string cells;
                    for (int c = 0; c < 16; ++c)
                        cells += fmt::format(
                            " {}", IntOf(prefs, "MoneyLevelOnGrid" + std::to_string(c), 99));
                    for (int slot = 0; slot < 3; ++slot)
                        cells += fmt::format(" | slot{} {}", slot,
                                             IntOf(prefs, "MoneySpend" + std::to_string(slot), -1));
                    fmt::print("    cells{}\n", cells);
                }
            }
            if (after.diamonds < before.diamonds && !facts.spentDiamonds)
                violation(fmt::format("diamonds fell from {} to {} without a spend",
                                      before.diamonds, after.diamonds));
            if (options->verbose)
                fmt::print(
                    "run {}: {} after {:.3f} s, level {}, diamonds {}, board {} $, {} cards\n", run,
                    result.killed ? "killed" : "ended", result.seconds, after.level, after.diamonds,
                    after.boardValue, after.paidCards.size());
            reached = facts.reachedTarget || after.level >= toLevel;
            if (!killThisOne && !reached) {
                violation(fmt::format("an unhurt run did not reach level {}", toLevel));
                allReached = false;
                break;
            }
            before = after;
        }
        // A running tally, so a long run stopped from outside still says what it found.
        fmt::print("profile {}: kills {}, restarts {}, violations {}\n", sessions, kills, restarts,
                   violations.size());
        for (std::size_t v = reported; v < violations.size(); ++v)
            fmt::print("  {}\n", violations[v]);
        reported = violations.size();
        std::fflush(stdout);
    }
    std::filesystem::remove_all(dir);

    fmt::print("kills {}, restarts {}, violations {}; {} fresh profiles, {}\n", kills, restarts,
               violations.size(), sessions,
               allReached ? fmt::format("each reached level {}", toLevel)
                          : fmt::format("one did not reach level {}", toLevel));
    for (const std::string& v : violations) fmt::print("  {}\n", v);
    fmt::print("{} kills caught a note in the air, saved on its cell and counted as thrown\n",
               killsInTheAir);
    return violations.empty() && allReached ? 0 : 1;
}
