#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "engine/tween/TweenHandle.h"
#include "game/framework/ScriptBase.h"
#include "game/story/CharacterAnimationSituation.h"
#include "game/story/FaceActivity.h"

#include <glm/glm.hpp>

#include <map>
#include <vector>

namespace game {

// Owns the main character's animation. On creation it publishes the character's animator, which
// begging, the level manager, the cameras and the chapters read directly. It turns the bus's
// animation situations into animator commands, face expressions into blend-shape fades on the
// face mesh with their sounds, and sweat requests into pulses of the two sweat meshes.
class CharacterBlendAnimationManager : public ScriptBase {
public:
    // The sweat meshes; the routine pulses entries 0 and 1 in turn.
    struct SweatHandler {
        std::vector<engine::Ref<engine::SkinnedMeshRenderer>> _skinnedMeshRenderers;
        engine::TweenHandle _tweenSweat;
    };

    // Scene values
    SweatHandler _sweatHandler;
    engine::Ref<engine::SkinnedMeshRenderer> Face;  // blend shape i: FaceActivity i
    int BlendShapeCount = 11;

    static constexpr float kFaceFade = 0.5f;
    static constexpr float kSweatStep = 0.5f;
    static constexpr float kTurnSpeed = 7.0f;  // radians per second

    // The main character's animator; the last manager created wins.
    static engine::Animator* CharacterAnimator();
    static void SetCharacterAnimator(engine::Animator* animator);
    // The last expression applied; every manager's creation starts it afresh, so the first
    // request of a scene shows on that scene's face.
    static FaceActivity CurrentFaceActivity();

    void PlayCharacterAnim(CharacterAnimationSituation situation);
    void MakeFaceAnim(FaceActivity face);
    // Turns the character until it faces the direction.
    void LookCamera(glm::vec3 direction);
    void EndIdleAnimation();
    void GoWalk();
    void MakeSad();
    void MakeHappy();

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void OnClickableObjectClicked();
    void OnMiniGameStopped();
    void OnSweat(float duration);
    void Happiness(float happiness);
    void Trigger(const char* trigger);
    void CrossFade(const char* state, float normalizedTransitionDuration);
    engine::Routine Sweat(float duration);
    engine::Routine Turn(glm::vec3 direction);
    engine::Routine StandToSit();

    std::map<int, engine::TweenHandle> _faceActivityTweens;
    engine::RoutineHandle sweatRoutine_;
    engine::RoutineHandle turnRoutine_;
};

}  // namespace game
