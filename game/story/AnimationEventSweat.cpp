/*
 * Answers the matching animation event with one blend shape tween, and returns false for other
 * names to report them as not handled.
 */
#include "game/story/AnimationEventSweat.h"

#include "engine/core/GameObject.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "game/framework/TweenExtensions.h"

namespace game {

bool AnimationEventSweat::OnAnimationEvent(std::string_view functionName) {
    if (functionName != "Sweat") return false;
    Sweat();
    return true;
}

void AnimationEventSweat::Sweat() {
    // A pulse still running would otherwise hide the mesh in the middle of the new one.
    if (_tween.IsActive()) _tween.Kill();
    if (!_sweat) return;
    _sweat->gameObject().SetActive(true);
    _sweat->SetBlendShapeWeight(0, 0.0f);
    engine::Ref<engine::SkinnedMeshRenderer> sweat = _sweat;
    _tween = TweenExtensions::DOBlendShape(*_sweat, 0, 100.0f, kPulseSeconds).OnComplete([sweat] {
        if (sweat) sweat->gameObject().SetActive(false);
    });
}

}  // namespace game
