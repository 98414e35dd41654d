/*
 * Turns the play command's arguments into a CommandLine, or into a usage message and an exit code.
 * ReadArguments hands argv to ParseCommandLine, which walks it once with Values and lets one Read
 * function for each valued goal flag check the text before storing it in the PlayGoal. Whatever no
 * branch knows is offered to the device services. Bad input is reported as a UsageError, which
 * ReadArguments catches and prints. Rules that join several flags are checked only after the walk,
 * so the order of the flags does not matter.
 */
#include "app/CommandLine.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdint>

namespace app {
namespace {

// Succeeds only when the whole text is one number that fits T. std::from_chars skips no spaces and
// takes no leading plus, so " 5" and "+5" fail, as does an empty text.
template <class T>
bool ReadNumber(std::string_view text, T& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end test refuses trailing text: "12abc" parses as 12 but stops at the "a".
    return error == std::errc() && end == text.data() + text.size();
}

// Builds the message for a bad value: "--levels" given "-1" reads "--levels wants a whole number
// of 0 or more, got -1". It never returns, so callers may use the value right after the check.
[[noreturn]] void Refuse(std::string_view flag, std::string_view wants, std::string_view got) {
    throw UsageError(fmt::format("{} wants {}, got {}", flag, wants, got));
}

// The flags that take the next argument as their value.
class Values {
public:
    explicit Values(const std::vector<std::string_view>& args) : args_(args) {}

    bool More() const { return next_ < args_.size(); }
    // Call only while More() is true; the index is not checked here.
    std::string_view Next() { return args_[next_++]; }
    // The value after flag; refused when the line ends first.
    std::string_view ValueOf(std::string_view flag, std::string_view wants) {
        if (!More()) Refuse(flag, wants, "nothing");
        // The next argument is taken as it stands, even when it looks like a flag: "--seconds
        // --bot" is refused because "--bot" is no number.
        return Next();
    }

private:
    // A reference, so the vector must outlive this object.
    const std::vector<std::string_view>& args_;
    std::size_t next_ = 0;
};

void ReadLevels(std::string_view value, PlayGoal& goal) {
    constexpr std::string_view kWants = "a whole number of 0 or more";
    int levels = 0;
    // Parsed into a local first, so a refused value leaves the goal untouched. A number too big
    // for int fails in ReadNumber.
    if (!ReadNumber(value, levels) || levels < 0) Refuse("--levels", kWants, value);
    goal.levels = levels;
}

void ReadSeconds(std::string_view value, PlayGoal& goal) {
    // The limit is printed from the constant: 7 * 24 * 3600 gives 604800.
    const std::string wants =
        fmt::format("a number of seconds above 0 and at most {:.0f} (a week)", kMostSeconds);
    float seconds = 0;
    // The comparisons are negated on purpose: from_chars accepts "nan", every comparison with it
    // is false, and so it is refused here. "inf" fails the upper limit.
    if (!ReadNumber(value, seconds) || !(seconds > 0) || !(seconds <= kMostSeconds))
        Refuse("--seconds", wants, value);
    goal.seconds = seconds;
}

void ReadSpeed(std::string_view value, PlayGoal& goal) {
    const std::string wants =
        fmt::format("a number from {} to {} (times a phone's speed)", kLeastSpeed, kMostSpeed);
    float speed = 0;
    // Both limits are allowed, and the negated form refuses "nan" as in ReadSeconds.
    if (!ReadNumber(value, speed) || !(speed >= kLeastSpeed) || !(speed <= kMostSpeed))
        Refuse("--speed", wants, value);
    goal.speed = speed;
}

void ReadSeed(std::string_view value, PlayGoal& goal) {
    // Unsigned, so from_chars does not accept a minus sign and "-1" is refused rather than wrapped
    // round.
    std::uint64_t seed = 0;
    if (!ReadNumber(value, seed)) Refuse("--seed", "a whole number of 0 or more", value);
    goal.style.seed = seed;
}

void ReadOffers(std::string_view value, PlayGoal& goal) {
    if (value != "accept" && value != "decline") Refuse("--offers", "accept or decline", value);
    // Only the two accepted words get this far, so anything but "accept" means "decline".
    goal.style.acceptRewardedOffers = value == "accept";
}

void ReadHouse(std::string_view value, PlayGoal& goal) {
    if (value != "leave" && value != "upgrade") Refuse("--house", "leave or upgrade", value);
    goal.style.house = value == "upgrade" ? bot::HousePlan::Upgrade : bot::HousePlan::Leave;
}

void ReadEnergy(std::string_view value, PlayGoal& goal) {
    if (value != "games" && value != "refill") Refuse("--energy", "games or refill", value);
    goal.style.energyWay =
        value == "refill" ? bot::PlayStyle::EnergyWay::Refill : bot::PlayStyle::EnergyWay::Games;
}

// A flag of the device services; false when arg is none of them.
bool ReadServiceFlag(std::string_view arg, engine::DeviceServiceOptions& services) {
    try {
        return engine::ReadDeviceServiceFlag(arg, services);
    } catch (const std::invalid_argument& e) {
        // Rethrown as UsageError because that is the only type ReadArguments catches.
        throw UsageError(e.what());
    }
}

}  // namespace

// The ranges and defaults are written out by hand here; change them together with kLeastSpeed,
// kMostSpeed and the code that applies them.
const std::string_view kUsage =
    "usage: sparechange [--save FILE | --fresh] [--levels N] [--seconds S] [--speed X]\n"
    "                   [--seed N] [--offers=accept|decline] [--house=leave|upgrade]\n"
    "                   [--energy=games|refill] [--trace] [--verbose]\n"
    "                   [--ads=watched|skipped|unavailable] [--consent-dialog] "
    "[--remote-values=PATH]\n"
    "                   [--window [--bot]]\n"
    "  Plays the game headless from its first scene with a scripted player, printing what\n"
    "  happens.\n"
    "  --window      play in a window with the mouse as the finger, at a phone's pace, until\n"
    "                the window is closed (or --levels, --seconds); needs a display\n"
    "  --bot         in the window, the scripted player plays\n"
    "  --save FILE   keep the saved game in FILE (default: save.db in the game's data folder)\n"
    "  --fresh       play a fresh game kept in memory only\n"
    "  --levels N    play N levels (default 1), to the begin of the next one; 0 stops at the\n"
    "                first level begin\n"
    "  --seconds S   stop after S seconds of game time (alone: play that long)\n"
    "  --speed X     play at X times the speed of a phone, 0.01 to 1000 (default: as fast as\n"
    "                it goes)\n"
    "  --seed N      how the scripted player's hand varies (default 1)\n"
    "  --offers=accept|decline   the scripted player's answer to rewarded offers (default "
    "decline)\n"
    "  --house=leave|upgrade     in the meta house, walk straight out (default), or first\n"
    "                upgrade every station there are diamonds for and use one object\n"
    "  --energy=games|refill     the scripted player's way out of an empty tank, whatever the\n"
    "                offers: an energy game or the rewarded refill (default games)\n"
    "  --trace       also print every dollar that comes onto the board or leaves it\n"
    "  --verbose     also print the log's info lines (warnings and errors always show)\n"
    "  --ads=...     how advertisements answer (default: always available and watched)\n"
    "  --consent-dialog     ask for consent with the dialog first (accepted)\n"
    "  --remote-values=PATH remote configuration values from this JSON file\n"
    "  --help        print this and stop\n";

CommandLine ParseCommandLine(const std::vector<std::string_view>& args) {
    constexpr std::string_view kOffers = "--offers=";
    constexpr std::string_view kHouse = "--house=";
    constexpr std::string_view kEnergy = "--energy=";
    CommandLine line;
    bool bot = false;
    Values values(args);
    while (values.More()) {
        const std::string_view arg = values.Next();
        if (arg == "--help" || arg == "-h") {
            // Reading goes on after this, so a wrong argument later in the line still wins over
            // the help.
            line.help = true;
        } else if (arg == "--save") {
            line.saveFile = values.ValueOf(arg, "a file name");
            // An empty name is refused because an empty saveFile stands for the default file, and
            // the check against --fresh below relies on that too.
            if (line.saveFile.empty()) Refuse(arg, "a file name", "an empty one");
        } else if (arg == "--fresh") {
            line.fresh = true;
        } else if (arg == "--verbose") {
            line.verbose = true;
        } else if (arg == "--window") {
            line.window = true;
        } else if (arg == "--bot") {
            bot = true;
        } else if (arg == "--trace") {
            line.goal.trace = true;
        } else if (arg == "--levels") {
            // This wording is used only when the line ends after the flag; ReadLevels words its
            // own refusal of a bad value.
            ReadLevels(values.ValueOf(arg, "a whole number of 0 or more"), line.goal);
        } else if (arg == "--seconds") {
            ReadSeconds(values.ValueOf(arg, "a number of seconds above 0"), line.goal);
        } else if (arg == "--speed") {
            ReadSpeed(values.ValueOf(arg, "a number (times a phone's speed)"), line.goal);
        } else if (arg == "--seed") {
            ReadSeed(values.ValueOf(arg, "a whole number of 0 or more"), line.goal);
        } else if (arg.starts_with(kOffers)) {
            ReadOffers(arg.substr(kOffers.size()), line.goal);
        } else if (arg.starts_with(kHouse)) {
            ReadHouse(arg.substr(kHouse.size()), line.goal);
        } else if (arg.starts_with(kEnergy)) {
            ReadEnergy(arg.substr(kEnergy.size()), line.goal);
        } else if (!ReadServiceFlag(arg, line.services)) {
            throw UsageError(fmt::format("unknown argument '{}'", arg));
        }
    }
    if (line.fresh && !line.saveFile.empty())
        throw UsageError("--save and --fresh don't go together");
    if (bot && !line.window)
        throw UsageError("--bot goes with --window (headless, the scripted player always plays)");
    if (line.window) {
        // Set only for a window; headless runs keep PlayGoal's own default. The -1 below cannot
        // come from --levels, which refuses negatives.
        line.goal.scripted = bot;
        // The window stays open until it is closed, unless a goal was asked for.
        if (!line.goal.levels && !line.goal.seconds) line.goal.levels = -1;
    }
    return line;
}

std::optional<int> ReadArguments(int argc, char** argv, CommandLine& line) {
    try {
        // Skips the program's name, so argc must be at least 1. The views point into argv, and a
        // throw leaves line as it was.
        line = ParseCommandLine(std::vector<std::string_view>(argv + 1, argv + argc));
    } catch (const UsageError& e) {
        fmt::print(stderr, "sparechange: {}\n{}", e.what(), kUsage);
        return 2;
    }
    if (!line.help) return std::nullopt;
    fmt::print("{}", kUsage);
    return 0;
}

}  // namespace app
