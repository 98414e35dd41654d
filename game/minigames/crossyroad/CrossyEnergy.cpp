/*
 * Decides by chance, separately for each road lane among its children, whether the lane's energy
 * pickup is shown.
 */
#include "game/minigames/crossyroad/CrossyEnergy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/minigames/crossyroad/CrossyGameManager.h"

namespace game {

void CrossyEnergyGenerator::OnStart() {
    for (engine::Transform* lane : transform().children()) {
        if (!lane->gameObject().GetComponent<CrossyRoad>()) continue;
        // Only pickups still active are found here, so one switched off earlier is not drawn
        // again.
        auto* energy = lane->gameObject().GetComponentInChildren<CrossyEnergy>();
        if (!energy) continue;
        energy->gameObject().SetActive(engine::Random::Value() < energyAvailabilityPercentage);
    }
}

}  // namespace game
