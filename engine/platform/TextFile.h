#pragma once

#include <optional>
#include <string>

namespace engine {

// The whole content of a file, read with as few calls as its size allows; nothing when the file
// cannot be opened or read (missing, a folder, no permission).
std::optional<std::string> ReadTextFile(const std::string& path);

}  // namespace engine
