#pragma once

namespace game {

// The character market's categories; a member's name forms saved keys and resource folders.
enum class MarketCategory { None = 0, Performance = 1, Outfit = 2 };

// The kinds of market item; equipping one takes off the other worn items of its kind.
enum class MarketItemType {
    Unset = -1,
    Performance = 0,
    Hat = 1,
    SunGlasses = 2,
    Clothes = 3,
    Shoes = 4,
    Hair = 5,
    Watches = 6,
};

}  // namespace game
