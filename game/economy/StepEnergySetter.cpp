/*
 * Once at start, writes the default energy plus this step's offset into its own Text, if there is
 * one.
 */
#include "game/economy/StepEnergySetter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/services/QVRemoteConfig.h"

#include <string>

namespace game {

void StepEnergySetter::OnStart() {
    if (auto* text = GetComponent<engine::Text>())
        text->text = std::to_string(QVRemoteConfig::DefaultEnergy() + step) + "<sprite=0>";
}

}  // namespace game
