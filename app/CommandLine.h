#pragma once

#include "app/PlayGoal.h"
#include "engine/services/DeviceServices.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// What the play command was asked to do.
struct CommandLine {
    std::string saveFile;  // empty: save.db in the game's data folder
    bool fresh = false;
    bool verbose = false;
    bool help = false;
    bool window = false;  // play in a desktop window instead of headless
    PlayGoal goal;
    engine::DeviceServiceOptions services;
};

// A command line the play command cannot run: what says which argument is wrong and why.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The ranges a value must lie in, inclusive.
inline constexpr float kLeastSpeed = 0.01f;
inline constexpr float kMostSpeed = 1000.0f;
inline constexpr float kMostSeconds = 7.0f * 24 * 3600;

extern const std::string_view kUsage;

// Reads the arguments after the program's name. Throws UsageError at the first one that is
// unknown, lacks its value or has a value out of range.
CommandLine ParseCommandLine(const std::vector<std::string_view>& args);

// A program's arguments read into line. When they ask for the usage or are wrong, prints that
// (a wrong one to stderr, naming it) and gives the exit code to stop with; none to go on.
std::optional<int> ReadArguments(int argc, char** argv, CommandLine& line);

}  // namespace app
