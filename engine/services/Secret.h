#pragma once

#include <string>
#include <string_view>

namespace engine {

// A key or token as it may appear in a log: its first four characters, the rest starred.
inline std::string MaskSecret(std::string_view secret) {
    constexpr std::size_t kShown = 4;
    if (secret.size() <= kShown) return std::string(secret.size(), '*');
    return std::string(secret.substr(0, kShown)) + std::string(secret.size() - kShown, '*');
}

}  // namespace engine
