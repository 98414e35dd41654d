#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "game/framework/ScriptBase.h"

#include <glm/glm.hpp>

namespace engine {
class Image;
}

namespace game {

// The full-screen vignette that story moments tint and fade, optionally flickering.
class VignetteHandler : public ScriptBase {
public:
    // The first live one.
    static VignetteHandler* Instance();

    // After delay (scaled seconds), tweens the vignette to color and alpha over duration; then,
    // when flickering, swings its alpha between alpha and half of it at flickeringSpeed alpha
    // units a second until the next request.
    void Vignette(float duration, float delay, glm::vec4 color, float alpha, bool isFlickering,
                  float flickeringSpeed);

protected:
    void OnCreate() override;

private:
    engine::Routine VignetteAfterDelay(float duration, float delay, glm::vec4 color, float alpha,
                                       bool isFlickering, float flickeringSpeed);

    engine::Ref<engine::Image> _vignette;
    engine::TweenHandle colorTween;
    engine::TweenHandle alphaTween;
};

}  // namespace game
