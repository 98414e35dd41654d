#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"

namespace game {

// The character's scene references. The stat buttons play its new-performance particles on every
// upgrade.
class CharacterData : public engine::Component {
public:
    // Scene values
    engine::Ref<engine::ParticleSystem> newBegParticle;
};

}  // namespace game
