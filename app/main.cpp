#include "content/BuildList.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/save/SqlitePrefs.h"
#include "engine/scene/Scene.h"
#include "engine/services/DeviceServices.h"
#include "game/framework/Events.h"
#include "game/meta/MetaSceneController.h"
#include "game/services/QVRemoteConfig.h"
#include "game/shell/GameLoop.h"

#include <fmt/format.h>

#include <charconv>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kUsage =
    "usage: sparechange [--save FILE | --fresh] [--seconds S] [--verbose]\n"
    "                   [--ads=watched|skipped|unavailable] [--consent-dialog] "
    "[--remote-values=PATH]\n"
    "  Plays the game headless from its first scene until the first level begins.\n"
    "  --save FILE   keep the saved game in FILE (default: save.db in the game's data folder)\n"
    "  --fresh       play a fresh game kept in memory only\n"
    "  --seconds S   give up after S seconds of game time (default 30)\n"
    "  --verbose     also print the log's info lines (warnings and errors always show)\n"
    "  --ads=...     how advertisements answer (default: always available and watched)\n"
    "  --consent-dialog     ask for consent with the dialog first (accepted)\n"
    "  --remote-values=PATH remote configuration values from this JSON file\n";

struct Options {
    std::string saveFile;
    bool fresh = false;
    float seconds = 30.0f;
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
        } else if (arg == "--seconds" && hasValue) {
            const std::string_view value = argv[++i];
            auto [end, error] =
                std::from_chars(value.data(), value.data() + value.size(), options.seconds);
            if (error != std::errc() || end != value.data() + value.size() || options.seconds <= 0)
                return std::nullopt;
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

// Remembers the first level begin of the run.
struct LevelWatch {
    std::optional<int> begunLevel;
    void OnLevelBegin(int level) {
        if (!begunLevel) begunLevel = level;
    }
};

void PrintState() {
    const bool energyOn = game::QVRemoteConfig::EnergyEnabled();
    fmt::print("Level {}, diamonds {}, stat points {}, day {}\n", game::GameLoop::Level(),
               game::GameLoop::Diamond(), game::GameLoop::StatPoint(), game::GameLoop::Day());
    if (energyOn)
        fmt::print("Energy {:.2f} (full tank {})\n", game::GameLoop::Energy(),
                   game::QVRemoteConfig::UsableUserEnergy());
    else
        fmt::print("Energy switched off\n");
    fmt::print("Play time {:.1f} s this run, {:.1f} s in all\n", game::GameLoop::GameTime(),
               game::GameLoop::TotalGameTime());
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = Parse(argc, argv);
    if (!options) {
        fmt::print(stderr, "{}", kUsage);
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

    engine::SceneManager::AddSceneLoadedListener([](const engine::Scene& scene) {
        fmt::print("{:6.2f} s  scene {} '{}' loaded\n", engine::Time::unscaledTime(),
                   scene.buildIndex(), scene.name());
    });
    LevelWatch watch;
    game::Events::AddEvent(game::EventName::LevelBegin,
                           game::Handler::Of<&LevelWatch::OnLevelBegin>(&watch));

    const bool reached = player.RunUntil(
        [&] { return watch.begunLevel || game::MetaSceneController::IsInMetaHouse(); },
        options->seconds);
    game::Events::RemoveEvent(game::EventName::LevelBegin,
                              game::Handler::Of<&LevelWatch::OnLevelBegin>(&watch));

    if (watch.begunLevel)
        fmt::print("{:6.2f} s  level {} begins\n", engine::Time::unscaledTime(), *watch.begunLevel);
    else if (reached)
        fmt::print("{:6.2f} s  back in the meta house, where the last game ended\n",
                   engine::Time::unscaledTime());
    else
        fmt::print("No level began within {} s\n", options->seconds);
    PrintState();
    // Last, as a write during the run can find the file damaged too.
    if (saveFile)
        fmt::print("Save {}: {}\n", saveFile->path(), engine::ToString(saveFile->outcome()));
    else
        fmt::print("Save: none, a fresh game kept in memory\n");
    return reached ? 0 : 1;
}
