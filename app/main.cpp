#include "app/CommandLine.h"
#include "app/PlaySession.h"
#include "app/SaveFile.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/save/SqlitePrefs.h"

#include <fmt/format.h>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

// The window is a program of its own beside this one, so the headless game never loads the
// window's libraries. It takes the same arguments; exec hands it this process.
int OpenWindow(char** argv) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path host =
        (error ? std::filesystem::path(argv[0]) : self).parent_path() / "sparechange-window";
    ::execv(host.c_str(), argv);
    fmt::print(stderr, "sparechange: --window needs the window program {}: {}\n", host.string(),
               std::strerror(errno));
    return 4;
}

}  // namespace

int main(int argc, char** argv) {
    app::CommandLine line;
    if (const auto stop = app::ReadArguments(argc, argv, line)) return *stop;
    if (line.window) return OpenWindow(argv);
    engine::Log::SetEchoLevel(line.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);

    std::unique_ptr<engine::SqlitePrefs> save = app::OpenSave(line);
    if (const int refused = app::RefuseSaveInUse(save.get())) return refused;
    engine::SqlitePrefs* saveFile = save.get();
    const std::unique_ptr<engine::Player> player = app::StartGame(std::move(save), line.services);

    const int status = app::Play(*player, line.goal);
    app::CloseSave(saveFile);
    return status;
}
