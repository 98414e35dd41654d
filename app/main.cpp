#include "app/CommandLine.h"
#include "app/PlaySession.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/platform/Application.h"
#include "engine/save/SqlitePrefs.h"

#include <fmt/format.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::unique_ptr<engine::SqlitePrefs> OpenSave(const app::CommandLine& line) {
    if (line.fresh) return nullptr;
    std::filesystem::path file = line.saveFile;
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

}  // namespace

int main(int argc, char** argv) {
    app::CommandLine line;
    try {
        line = app::ParseCommandLine(std::vector<std::string_view>(argv + 1, argv + argc));
    } catch (const app::UsageError& e) {
        fmt::print(stderr, "sparechange: {}\n{}", e.what(), app::kUsage);
        return 2;
    }
    if (line.help) {
        fmt::print("{}", app::kUsage);
        return 0;
    }
    engine::Log::SetEchoLevel(line.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);

    std::unique_ptr<engine::SqlitePrefs> save = OpenSave(line);
    if (save && save->outcome() == engine::SqlitePrefs::Outcome::InUse) {
        fmt::print(stderr,
                   "sparechange: the save {} is in use by another copy of the game; close that "
                   "one, or play with --fresh or another --save FILE\n",
                   save->path());
        return 3;
    }
    const engine::SqlitePrefs* saveFile = save.get();
    const std::unique_ptr<engine::Player> player = app::StartGame(std::move(save), line.services);

    const int status = app::Play(*player, line.goal);
    engine::PrefsStore::Flush();  // the quit; the close writes the rest of the log
    // Last, as a write during the run can find the file damaged too.
    if (saveFile)
        fmt::print("Save {}: {}\n", saveFile->path(), engine::ToString(saveFile->outcome()));
    else
        fmt::print("Save: none, a fresh game kept in memory\n");
    return status;
}
