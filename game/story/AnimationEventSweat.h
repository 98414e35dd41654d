#pragma once

#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"

#include <string_view>

namespace engine {
class SkinnedMeshRenderer;
}

namespace game {

// One sweat pulse, fired by the animation event "Sweat": the sweat mesh shows, swells its blend
// shape 0 to full and hides again.
class AnimationEventSweat : public engine::Component, public engine::IAnimationEventReceiver {
public:
    static constexpr float kPulseSeconds = 0.5f;

    // Scene values
    engine::Ref<engine::SkinnedMeshRenderer> _sweat;

    void Sweat();
    bool OnAnimationEvent(std::string_view functionName) override;

private:
    engine::TweenHandle _tween;
};

}  // namespace game
