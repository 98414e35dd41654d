#pragma once

#include <string_view>

namespace game {

// Taking the player out of the meta house.
class ExitMetaScene {
public:
    // Reports the exit, remembers that the player left the house and loads the level's scene, or
    // the scene customLevel names when it is not empty.
    static void ExitHouse(std::string_view customLevel);
};

}  // namespace game
