#pragma once

namespace game {

// The meta house's furniture stations.
enum class ItemType {
    Undefined = -1,
    Heater = 0,
    Couch = 1,
    Bed = 2,
    TV = 3,
    Wardrobe = 4,
    Light = 5,
    Ground = 6,
    Walls = 7,
    Rug = 8,
    Rooms = 9,
    Garage = 10,
    Kennel = 11,
    Shower = 12,
    Mirror = 13,
};

}  // namespace game
