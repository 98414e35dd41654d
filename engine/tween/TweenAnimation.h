#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

#include <glm/glm.hpp>

namespace engine {

// A tween of its object's transform set up in the scene: what it animates, to what, how long,
// its ease and loops. The tween is made from the value at the first Play (or at the start, when
// autoPlay); Pause holds it where it is and Play goes on from there.
class TweenAnimation : public Component {
public:
    enum class AnimationType { LocalMove, LocalRotate, Scale };

    // Scene values
    AnimationType animationType = AnimationType::LocalRotate;
    glm::vec3 endValue{0.0f};  // Euler degrees for rotations
    float duration = 1.0f;
    float delay = 0.0f;
    Ease easeType = kDefaultEase;
    int loops = 1;  // -1 repeats endlessly
    LoopType loopType = LoopType::Restart;
    bool isRelative = false;
    bool autoPlay = true;

    void Play();
    void Pause();
    // Stops it where it stands; the next Play makes it anew from there.
    void Kill();
    bool IsPlaying() const { return tween_.IsPlaying(); }
    const TweenHandle& tween() const { return tween_; }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void CreateTween();

    TweenHandle tween_;
};

}  // namespace engine
