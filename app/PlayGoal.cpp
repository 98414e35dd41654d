/*
 * Reads the play command's options into a PlayGoal, one argument per call. ReadPlayFlag gives its
 * caller three answers: true for an option it took, false for one whose value is missing or bad,
 * and an empty optional for an argument it doesn't know. Numbers go through ReadNumber, with the
 * range checks beside each option.
 */
#include "app/PlayGoal.h"

#include <charconv>
#include <string>

namespace app {
namespace {

template <class T>
bool ReadNumber(std::string_view text, T& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it can't use, so "3x" reads 3 but is refused here,
    // as the text isn't used up.
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

const std::string_view kPlayUsage =
    "  --levels N    play N levels (default 1), to the begin of the next one; 0 stops at the\n"
    "                first level begin\n"
    "  --seconds S   stop after S seconds of game time (alone: play that long)\n"
    "  --speed X     play at X times the speed of a phone (default: as fast as it goes)\n"
    "  --seed N      how the scripted player's hand varies (default 1)\n"
    "  --offers=accept|decline   the scripted player's answer to rewarded offers (default "
    "decline)\n"
    "  --trace       also print every dollar that comes onto the board or leaves it\n";

std::optional<bool> ReadPlayFlag(int argc, char** argv, int& i, PlayGoal& goal) {
    const std::string_view arg = argv[i];
    if (arg == "--trace") {
        goal.trace = true;
        return true;
    }
    if (arg == "--offers=accept" || arg == "--offers=decline") {
        goal.style.acceptRewardedOffers = arg == "--offers=accept";
        return true;
    }
    if (arg != "--levels" && arg != "--seconds" && arg != "--speed" && arg != "--seed")
        return std::nullopt;
    if (i + 1 >= argc) return false;
    // Moves the caller's index onto the value, so that the caller's own step passes both
    // arguments.
    const std::string_view value = argv[++i];
    if (arg == "--levels") {
        int levels = 0;
        if (!ReadNumber(value, levels) || levels < 0) return false;
        goal.levels = levels;
    } else if (arg == "--seconds") {
        float seconds = 0;
        // The negated test also refuses a NaN, which from_chars can read.
        if (!ReadNumber(value, seconds) || !(seconds > 0)) return false;
        goal.seconds = seconds;
    } else if (arg == "--speed") {
        if (!ReadNumber(value, goal.speed) || !(goal.speed > 0)) return false;
    } else if (!ReadNumber(value, goal.style.seed)) {
        return false;
    }
    return true;
}

}  // namespace app
