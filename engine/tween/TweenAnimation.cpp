#include "engine/tween/TweenAnimation.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace engine {

void TweenAnimation::DOPlay() {
    if (tween_.IsActive()) return tween_.Play();
    Transform& t = transform();
    switch (kind) {
        case Kind::LocalRotate:
            tween_ = Tweens::LocalRotate(t, endValue, duration, rotateMode);
            break;
        case Kind::LocalMove:
            tween_ = Tweens::LocalMove(t, endValue, duration);
            break;
        case Kind::Scale:
            tween_ = Tweens::Scale(t, endValue, duration);
            break;
    }
    tween_.SetRelative(relative).SetEase(ease).SetLoops(loops, loopType);
}

void TweenAnimation::DOKill() {
    tween_.Kill();
    tween_ = {};
}

}  // namespace engine
