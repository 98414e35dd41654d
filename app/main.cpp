#include "app/PlayGoal.h"
#include "app/PlaySession.h"
#include "content/BuildList.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/platform/Application.h"
#include "engine/save/SqlitePrefs.h"
#include "engine/services/DeviceServices.h"

#include <fmt/format.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kUsage =
    "usage: sparechange [--save FILE | --fresh] [--levels N] [--seconds S] [--speed X]\n"
    "                   [--seed N] [--offers=accept|decline] [--verbose]\n"
    "                   [--ads=watched|skipped|unavailable] [--consent-dialog] "
    "[--remote-values=PATH]\n"
    "  Plays the game headless from its first scene with a scripted player, printing what\n"
    "  happens.\n"
    "  --save FILE   keep the saved game in FILE (default: save.db in the game's data folder)\n"
    "  --fresh       play a fresh game kept in memory only\n"
    "  --verbose     also print the log's info lines (warnings and errors always show)\n"
    "  --ads=...     how advertisements answer (default: always available and watched)\n"
    "  --consent-dialog     ask for consent with the dialog first (accepted)\n"
    "  --remote-values=PATH remote configuration values from this JSON file\n";

struct Options {
    std::string saveFile;
    bool fresh = false;
    app::PlayGoal goal;
    bool verbose = false;
    engine::DeviceServiceOptions services;
};

bool ReadServiceFlag(std::string_view arg, engine::DeviceServiceOptions& services) {
    try {
        return engine::ReadDeviceServiceFlag(arg, services);
    } catch (const std::invalid_argument& e) {
        fmt::print(stderr, "{}\n", e.what());
        return false;
    }
}

std::unique_ptr<engine::SqlitePrefs> OpenSave(const Options& options) {
    if (options.fresh) return nullptr;
    std::filesystem::path file = options.saveFile;
    if (file.empty()) {
        file = engine::Application::persistentDataPath() / "save.db";
        std::error_code error;
        std::filesystem::create_directories(file.parent_path(), error);
        if (error)
            engine::Log::Error("Couldn't create the data folder {}: {}",
                               file.parent_path().string(), error.message());
    }
    return std::make_unique<engine::SqlitePrefs>(file.string());
}

std::optional<Options> Parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--save" && hasValue) {
            options.saveFile = argv[++i];
        } else if (const auto played = app::ReadPlayFlag(argc, argv, i, options.goal)) {
            if (!*played) return std::nullopt;
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--fresh") {
            options.fresh = true;
        } else if (!ReadServiceFlag(arg, options.services)) {
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = Parse(argc, argv);
    if (!options) {
        fmt::print(stderr, "{}{}", kUsage, app::kPlayUsage);
        return 2;
    }
    engine::Log::SetEchoLevel(options->verbose ? engine::LogLevel::Info
                                               : engine::LogLevel::Warning);

    if (!options->saveFile.empty() && options->fresh) {
        fmt::print(stderr, "--save and --fresh don't go together\n{}", kUsage);
        return 2;
    }

    engine::PlayerOptions playerOptions{.buildList = content::BuildList()};
    std::unique_ptr<engine::SqlitePrefs> save = OpenSave(*options);
    const engine::SqlitePrefs* saveFile = save.get();
    playerOptions.prefs = std::move(save);
    engine::Player player(std::move(playerOptions));
    engine::UseDeviceServices(options->services);

    const int status = app::Play(player, options->goal);
    // Last, as a write during the run can find the file damaged too.
    if (saveFile)
        fmt::print("Save {}: {}\n", saveFile->path(), engine::ToString(saveFile->outcome()));
    else
        fmt::print("Save: none, a fresh game kept in memory\n");
    return status;
}
