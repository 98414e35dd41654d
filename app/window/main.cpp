/*
 * Reads the arguments, opens the window, then the save, and hands the save to the game before the
 * loop runs. A failure along the way returns its own exit code; otherwise the code comes from the
 * session's Finish.
 */
#include "app/CommandLine.h"
#include "app/PlaySession.h"
#include "app/SaveFile.h"
#include "app/window/WindowHost.h"
#include "app/window/WindowLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/save/SqlitePrefs.h"

#include <fmt/format.h>

#include <optional>

// The play command's window: the same arguments, the same save, the game drawn in a window.
int main(int argc, char** argv) {
    app::CommandLine line;
    if (const auto stop = app::ReadArguments(argc, argv, line)) return *stop;
    engine::Log::SetEchoLevel(line.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);

    // Optional so that construction can sit inside the try while the window lives on to the end of
    // main.
    std::optional<app::WindowHost> host;
    try {
        host.emplace("Spare Change", 540, 960);
    } catch (const app::NoWindow& e) {
        fmt::print(stderr,
                   "sparechange: --window cannot open a window ({}); play without --window to "
                   "play headless\n",
                   e.what());
        return 4;
    }
    std::unique_ptr<engine::SqlitePrefs> save = app::OpenSave(line);
    if (const int refused = app::RefuseSaveInUse(save.get())) return refused;
    // Taken before the move below empties save, because CloseSave still needs the pointer after
    // play.
    engine::SqlitePrefs* saveFile = save.get();
    const std::unique_ptr<engine::Player> player = app::StartGame(std::move(save), line.services);
    host->FitScreen();

    const float speed = line.goal.speed > 0 ? line.goal.speed : 1.0f;
    line.goal.speed = 0;  // the window keeps the pace
    int status = 0;
    {
        // The block destroys the session before the save is closed.
        app::PlaySession session(*player, line.goal);
        app::PlayInWindow(*host, session, speed);
        status = session.Finish();
    }
    app::CloseSave(saveFile);
    return status;
}
