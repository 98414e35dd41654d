/*
 * Forwards each call to the engine's haptics with a fixed impact pattern, keeping no state, so the
 * calls may come in any order.
 */
#include "game/shell/HapticManager.h"

#include "engine/platform/Haptics.h"

namespace game {

void HapticManager::LightHaptic() {
    engine::Haptics::Play(engine::HapticPattern::LightImpact);
}
void HapticManager::HeavyHaptic() {
    engine::Haptics::Play(engine::HapticPattern::HeavyImpact);
}
void HapticManager::RigidHaptic() {
    engine::Haptics::Play(engine::HapticPattern::RigidImpact);
}
void HapticManager::SoftHaptic() {
    engine::Haptics::Play(engine::HapticPattern::SoftImpact);
}

}  // namespace game
