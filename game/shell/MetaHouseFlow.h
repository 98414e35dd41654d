#pragma once

#include <string_view>

namespace game {

// Where the player is: the level scenes or the meta house, a scene of its own. Entering and
// leaving the house go through here, and the saved "WasInMetaHouse" brings a player who quit
// inside back there on the next boot.
class MetaHouseFlow {
public:
    static constexpr std::string_view SceneName = "MetaHouse";

    // The active scene is the meta house.
    static bool IsInMetaHouse();
    // The player's last scene change went into the meta house (saved "WasInMetaHouse" is 1).
    static bool WasInMetaHouse();
    // Reports the entry, remembers that the player is in the house and loads it.
    static void EnterHouse();
    // Reports the exit, remembers that the player left the house and loads the level's scene, or
    // the scene customLevel names when it is not empty. Exits in the same frame leave once.
    static void ExitHouse(std::string_view customLevel);
};

}  // namespace game
