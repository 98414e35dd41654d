#pragma once

#include "engine/core/Ref.h"
#include "game/framework/ScriptBase.h"

namespace engine {
class Animator;
}

namespace game {

// The restaurant building's door of chapter one.
class RestaurantBuildingMechanicManager : public ScriptBase {
public:
    // Scene values
    engine::Ref<engine::Animator> _doorAnimator;

    void OpenDoor();

protected:
    void OnEnable() override;
};

}  // namespace game
