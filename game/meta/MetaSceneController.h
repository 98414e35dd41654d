#pragma once

#include "game/framework/ScriptBase.h"

#include <string_view>

namespace game {

// The meta house's scene controller. For now only the questions the rest of the game asks.
class MetaSceneController : public ScriptBase {
public:
    static constexpr std::string_view SceneName = "MetaHouse";

    // The active scene is the meta house.
    static bool IsInMetaHouse();
    // The player's last scene change went into the meta house (saved "WasInMetaHouse" is 1).
    static bool WasInMetaHouse();
};

}  // namespace game
