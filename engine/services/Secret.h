#pragma once

#include <string>
#include <string_view>

namespace engine {

// A key, token or ad unit id as it may appear in a log: starred, keeping its length. A long one
// keeps its first four characters so it can be told apart; one shorter than four times that is
// starred whole, as four characters would give away too much of it.
inline std::string MaskSecret(std::string_view secret) {
    constexpr std::size_t kShown = 4;
    if (secret.size() < 4 * kShown) return std::string(secret.size(), '*');
    return std::string(secret.substr(0, kShown)) + std::string(secret.size() - kShown, '*');
}

}  // namespace engine
