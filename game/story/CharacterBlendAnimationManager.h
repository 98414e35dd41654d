#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "game/framework/ScriptBase.h"
#include "game/story/FaceActivity.h"

namespace game {

// Owns the main character's animation. On creation it publishes the character's animator, which
// begging, the level manager, the cameras and the chapters read directly.
class CharacterBlendAnimationManager : public ScriptBase {
public:
    // The main character's animator; the last manager created wins.
    static engine::Animator* CharacterAnimator();
    static void SetCharacterAnimator(engine::Animator* animator);
    // The last expression applied; SadSoft at the start of a run.
    static FaceActivity CurrentFaceActivity();

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void MakeFaceAnim(FaceActivity face);
};

}  // namespace game
