#pragma once

#include "engine/tween/TweenHandle.h"

#include <functional>

namespace engine {

// A timeline of tweens and callbacks played as one tween. Build it before it starts (it starts
// with the next frame's tween step); the tweens added must not have started and are driven by the
// sequence from then on. Inherited settings such as SetLoops and OnComplete apply to the whole.
class Sequence : public TweenHandle {
public:
    Sequence() = default;
    static Sequence Create();

    // At the current end.
    Sequence& Append(const TweenHandle& tween);
    // At the start of the tween added last.
    Sequence& Join(const TweenHandle& tween);
    Sequence& Insert(float atTime, const TweenHandle& tween);
    // At the start, moving everything else later.
    Sequence& Prepend(const TweenHandle& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atTime, std::function<void()> callback);

private:
    explicit Sequence(const TweenHandle& handle) : TweenHandle(handle) {}
};

}  // namespace engine
