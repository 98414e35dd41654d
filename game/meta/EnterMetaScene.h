#pragma once

namespace game {

// Taking the player into the meta house.
class EnterMetaScene {
public:
    // Reports the entry, remembers that the player is in the house and loads it.
    static void EnterHouse();
};

}  // namespace game
