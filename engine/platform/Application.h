#pragma once

#include <filesystem>

namespace engine {

// Where the game keeps its files.
class Application {
public:
    // The folder for saved data: $XDG_DATA_HOME/sparechange, else ~/.local/share/sparechange,
    // unless set. Not created until something is written there.
    static const std::filesystem::path& persistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path path);
};

}  // namespace engine
