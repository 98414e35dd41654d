/*
 * Glides two follow points after the last two towers, looking both up anew each frame so that a
 * new tower shifts the targets by itself. Without a tower manager at the start, nothing moves.
 */
#include "game/minigames/plank/PlankCameraController.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/VectorMath.h"
#include "engine/scene/FindObjects.h"
#include "game/minigames/plank/TowerManager.h"

namespace game {

void PlankCameraController::OnStart() {
    towerManager = engine::FindObjectOfType<TowerManager>();
}

void PlankCameraController::OnUpdate() {
    if (!towerManager || !followA || !followB) return;
    const PlankTower* last = towerManager->LastTower();
    const PlankTower* before = towerManager->LastLastTower();
    // Both points wait until two towers exist, so neither moves alone.
    if (!last || !before) return;
    const float dt = engine::Time::deltaTime();
    followA->SetPosition(
        engine::SmoothDamp(followA->position(), last->transform().position(), vel, smoothTime, dt));
    followB->SetPosition(engine::SmoothDamp(followB->position(), before->transform().position(),
                                            vel, smoothTime, dt));
}

}  // namespace game
