#pragma once

#include "game/framework/ScriptBase.h"
#include "game/shell/MetaHouseFlow.h"

#include <string_view>

namespace game {

// The meta house's scene controller. The questions the rest of the game asks are the scene
// flow's (MetaHouseFlow); these are their names in the house.
class MetaSceneController : public ScriptBase {
public:
    static constexpr std::string_view SceneName = MetaHouseFlow::SceneName;

    // The active scene is the meta house.
    static bool IsInMetaHouse();
    // The player's last scene change went into the meta house (saved "WasInMetaHouse" is 1).
    static bool WasInMetaHouse();
};

}  // namespace game
