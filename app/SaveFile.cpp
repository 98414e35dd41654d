/*
 * Chooses, checks and closes the save of a run. OpenSave gives null for a fresh game, and the
 * other two functions take that null as a normal case. RefuseSaveInUse goes by the outcome the
 * save holds after opening, so it belongs before play, and CloseSave comes last.
 */
#include "app/SaveFile.h"

#include "app/CommandLine.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/save/SqlitePrefs.h"

#include <fmt/format.h>

#include <filesystem>

namespace app {

std::unique_ptr<engine::SqlitePrefs> OpenSave(const CommandLine& line) {
    if (line.fresh) return nullptr;
    std::filesystem::path file = line.saveFile;
    // Only the default file gets its folder made; a path from the command line is used as it
    // stands.
    if (file.empty()) {
        file = engine::Application::persistentDataPath() / "save.db";
        std::error_code error;
        std::filesystem::create_directories(file.parent_path(), error);
        // A folder that already exists is no error. A real failure is only logged, and the opening
        // still goes ahead.
        if (error)
            engine::Log::Error("Couldn't create the data folder {}: {}",
                               file.parent_path().string(), error.message());
    }
    return std::make_unique<engine::SqlitePrefs>(file.string());
}

int RefuseSaveInUse(const engine::SqlitePrefs* save) {
    if (!save || save->outcome() != engine::SqlitePrefs::Outcome::InUse) return 0;
    fmt::print(stderr,
               "sparechange: the save {} is in use by another copy of the game; close that "
               "one, or play with --fresh or another --save FILE\n",
               save->path());
    return 3;
}

void CloseSave(engine::SqlitePrefs* save) {
    // The close writes the log into the file; a flush still running ends first, and what it
    // met shows in the outcome.
    if (save) save->WaitForFlush();
    if (save)
        fmt::print("Save {}: {}\n", save->path(), engine::ToString(save->outcome()));
    else
        fmt::print("Save: none, a fresh game kept in memory\n");
}

}  // namespace app
