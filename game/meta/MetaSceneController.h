#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/framework/ScriptBase.h"
#include "game/shell/MetaHouseFlow.h"

#include <string_view>

namespace engine {
class GameObject;
}

namespace game {

// The meta house's scene controller: starts the visit (the entry camera while the player wakes
// on the bed, otherwise the joystick). The questions the rest of the game asks are the scene
// flow's (MetaHouseFlow); these are their names in the house.
class MetaSceneController : public ScriptBase {
public:
    // Scene values
    engine::Ref<engine::GameObject> entryCam;

    static constexpr std::string_view SceneName = MetaHouseFlow::SceneName;
    static constexpr float kEntryCamTime = 0.5f;
    static constexpr float kSettleTime = 2.0f;

    // The active scene is the meta house.
    static bool IsInMetaHouse();
    // The player's last scene change went into the meta house (saved "WasInMetaHouse" is 1).
    static bool WasInMetaHouse();
    static void SetWasInMetaHouse(bool value);

protected:
    void OnStart() override;

private:
    engine::Routine StartVisit();
};

}  // namespace game
