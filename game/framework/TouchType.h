#pragma once

#include <cstdint>

namespace game {

// How a finished (or still held) touch is read. Only Tap to SwipeLeft are ever produced.
enum class TouchType : std::int32_t {
    Defence = -1,
    FalseInput = 0,
    Tap = 1,
    TapAndHold = 2,
    SwipeUp = 3,
    SwipeDown = 4,
    SwipeRight = 5,
    SwipeLeft = 6,
    SwipeUpRight = 7,
    SwipeUpLeft = 8,
    SwipeDownRight = 9,
    SwipeDownLeft = 10,
    TapAndHoldUpdate = 11,
    Hold = 12,
};

}  // namespace game
