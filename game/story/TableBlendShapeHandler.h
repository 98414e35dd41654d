#pragma once

#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"

#include <string_view>

namespace engine {
class ParticleSystem;
class SkinnedMeshRenderer;
}  // namespace engine

namespace game {

// A table that jumps when something is slammed on it (an animation event of the slammer).
class TableBlendShapeHandler : public engine::Component, public engine::IAnimationEventReceiver {
public:
    static constexpr float kJumpSeconds = 0.3f;

    // Scene values
    engine::Ref<engine::Transform> _target;  // where the slam happens
    engine::Ref<engine::ParticleSystem> _particle;
    engine::Ref<engine::SkinnedMeshRenderer> _table;  // blend shape 0 is the jump

    void OnSlammedToTable();
    bool OnAnimationEvent(std::string_view functionName) override;

private:
    engine::TweenHandle _tweenBlendShape;
};

}  // namespace game
