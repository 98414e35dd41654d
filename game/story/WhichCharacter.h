#pragma once

#include <cstdint>

namespace game {

// Who a story text or emoji appears over.
enum class WhichCharacter : std::int32_t {
    MainCharacter = 0,
    RestourantBodyGuard = 1,
};

}  // namespace game
