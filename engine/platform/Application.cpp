/*
 * Keeps one folder path for the whole process, taken from the environment at first use and
 * replaceable afterwards.
 */
#include "engine/platform/Application.h"

#include <cstdlib>

namespace engine {
namespace {

std::filesystem::path DefaultDataPath() {
    // A variable that is set but empty counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "sparechange";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "sparechange";
    return std::filesystem::current_path() / "sparechange-data";
}

std::filesystem::path& DataPath() {
    // Initialised once, so later changes to the environment have no effect; the accessor's
    // reference does see later sets.
    static std::filesystem::path path = DefaultDataPath();
    return path;
}

}  // namespace

const std::filesystem::path& Application::persistentDataPath() {
    return DataPath();
}

void Application::SetPersistentDataPath(std::filesystem::path path) {
    DataPath() = std::move(path);
}

}  // namespace engine
