#pragma once

#include <memory>

namespace engine {
class SqlitePrefs;
}  // namespace engine

namespace app {

struct CommandLine;

// The save the command line asks for: its file, or save.db in the game's data folder; none for
// a fresh game kept in memory.
std::unique_ptr<engine::SqlitePrefs> OpenSave(const CommandLine& line);
// When another copy of the game holds the save, says so and gives the exit code; 0 otherwise.
int RefuseSaveInUse(const engine::SqlitePrefs* save);
// Writes what is left to the save and prints what became of it (last, as a write during the
// run can find the file damaged too).
void CloseSave(engine::SqlitePrefs* save);

}  // namespace app
