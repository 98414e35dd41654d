#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenHandle.h"

#include <glm/glm.hpp>

#include <functional>
#include <string>

namespace engine {
class Animator;
class SkinnedMeshRenderer;
class Transform;
class VirtualCamera;
}  // namespace engine

namespace game {

// The game's own tweens on top of the tweening layer. Each starts at once.
class TweenExtensions {
public:
    // From the current value to endValue; the tween targets the camera, renderer or animator, so
    // killing that object's tweens kills it. Snapping rounds to whole numbers.
    static engine::TweenHandle DOFOV(engine::VirtualCamera& camera, float endValue, float duration,
                                     engine::Ease ease = engine::kDefaultEase,
                                     bool snapping = false);
    static engine::TweenHandle DOBlendShape(engine::SkinnedMeshRenderer& renderer, int index,
                                            float endValue, float duration,
                                            engine::Ease ease = engine::kDefaultEase,
                                            bool snapping = false);
    static engine::TweenHandle DOAnimatorFloat(engine::Animator& animator, std::string name,
                                               float endValue, float duration,
                                               engine::Ease ease = engine::kDefaultEase,
                                               bool snapping = false);

    // Settles to the resting scale (0.1 of the duration), grows to the target scale (0.45), then
    // settles back (0.45), checking before each of the last two that the object still exists.
    static engine::Sequence SafePunchScale(engine::Transform& t, float targetScale,
                                           float restingScale, float duration,
                                           std::function<void()> onComplete = {},
                                           std::function<void()> onGrowthComplete = {});
    static engine::Sequence SafePunchScale(engine::Transform& t, glm::vec3 targetScale,
                                           glm::vec3 restingScale, float duration,
                                           std::function<void()> onComplete = {},
                                           std::function<void()> onGrowthComplete = {});

    // Adds to the tween's waypoint callbacks (keeping those already there) one that calls
    // onReachedIndex whenever waypoint targetIndex is reached. A null or inactive tween is
    // returned as it is.
    static engine::TweenHandle Trigger(engine::TweenHandle tween, int targetIndex,
                                       std::function<void()> onReachedIndex);
};

}  // namespace game
