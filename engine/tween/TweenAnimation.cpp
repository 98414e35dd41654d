/*
 * Turns a component's scene values into one tween on its own transform and controls it through a
 * handle. The fields are read when the tween is made, so later edits wait for the next one.
 */
#include "engine/tween/TweenAnimation.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace engine {

void TweenAnimation::OnStart() {
    if (autoPlay) Play();
}

void TweenAnimation::OnDestroy() {
    // Ends the tween with the component, since it animates this object's transform.
    tween_.Kill();
}

void TweenAnimation::Play() {
    // A tween that is still active is resumed; otherwise a new one is made from the current
    // fields.
    if (!tween_.IsActive()) CreateTween();
    tween_.Play();
}

void TweenAnimation::Pause() {
    tween_.Pause();
}

void TweenAnimation::Kill() {
    tween_.Kill();
    tween_ = {};
}

void TweenAnimation::CreateTween() {
    Transform& t = transform();
    switch (animationType) {
        case AnimationType::LocalMove:
            tween_ = Tweens::LocalMove(t, endValue, duration);
            break;
        case AnimationType::LocalRotate:
            tween_ = Tweens::LocalRotate(t, endValue, duration, RotateMode::FastBeyond360);
            break;
        case AnimationType::Scale:
            tween_ = Tweens::Scale(t, endValue, duration);
            break;
    }
    if (isRelative) tween_.SetRelative();
    tween_.SetEase(easeType).SetDelay(delay).SetLoops(loops, loopType);
}

}  // namespace engine
