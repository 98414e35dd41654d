#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "game/framework/ScriptBase.h"

namespace game {

// Fades a card's rewarded-unlock button out while no rewarded advertisement is ready.
class CardUnlockObjectDisappearer : public ScriptBase {
public:
    // Scene values
    engine::Ref<engine::GameObject> unlockObject;
    engine::Ref<engine::CanvasGroup> canvasGroup;

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    engine::Routine CheckReady();
};

}  // namespace game
