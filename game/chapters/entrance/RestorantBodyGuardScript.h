#pragma once

#include "engine/core/Ref.h"
#include "game/framework/ScriptBase.h"

namespace engine {
class Animator;
}

namespace game {

// The bouncer at the restaurant door of chapter one: turns the player away, later lets him in.
class RestorantBodyGuardScript : public ScriptBase {
public:
    // Scene values
    engine::Ref<engine::Animator> _anim;

    void NoAnimationTrigger();
    void YesAnimationTrigger();

protected:
    void OnEnable() override;
};

}  // namespace game
