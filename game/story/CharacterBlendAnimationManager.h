#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "game/framework/ScriptBase.h"

namespace game {

// Owns the main character's animation. On creation it publishes the character's animator, which
// begging, the level manager, the cameras and the chapters read directly.
class CharacterBlendAnimationManager : public ScriptBase {
public:
    // The main character's animator; the last manager created wins.
    static engine::Animator* CharacterAnimator();
    static void SetCharacterAnimator(engine::Animator* animator);

protected:
    void OnCreate() override;
};

}  // namespace game
