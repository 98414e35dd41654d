#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformPlugins.h"
#include "engine/tween/TweenHandle.h"

#include <glm/glm.hpp>

namespace engine {

// A tween set up in the scene on its object's transform, played and killed by code.
class TweenAnimation : public Component {
public:
    enum class Kind { LocalRotate, LocalMove, Scale };

    // Scene values
    Kind kind = Kind::LocalRotate;
    glm::vec3 endValue{0.0f};  // Euler degrees for rotations
    float duration = 1.0f;
    Ease ease = kDefaultEase;
    int loops = 1;  // -1 repeats endlessly
    LoopType loopType = LoopType::Restart;
    bool relative = false;
    RotateMode rotateMode = RotateMode::FastBeyond360;

    // Starts the tween from where the transform stands; a tween already running goes on.
    void DOPlay();
    void DOKill();
    bool IsPlaying() const { return tween_.IsPlaying(); }

protected:
    void OnDisable() override { DOKill(); }

private:
    TweenHandle tween_;
};

}  // namespace engine
