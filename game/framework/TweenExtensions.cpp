/*
 * Builds the game's own tweens from the engine's. The single-value ones hand a getter and setter
 * pair to FloatTween, which ties the tween to the component it changes. SafePunchScale chains
 * three scale tweens with checks between them that kill the sequence when its object is gone.
 * Trigger wraps a tween's existing waypoint callback instead of replacing it.
 */
#include "game/framework/TweenExtensions.h"

#include "engine/animation/Animator.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/framework/SafetyAction.h"

namespace game {

namespace {

template <class Getter, class Setter>
engine::TweenHandle FloatTween(const engine::TweenTarget& target, Getter getter, Setter setter,
                               float endValue, float duration, engine::Ease ease, bool snapping) {
    return engine::Tween::To(target, std::move(getter), std::move(setter), endValue, duration)
        .SetEase(ease)
        .SetSnapping(snapping);
}

// Kills the sequence when the object is gone.
std::function<void()> KillIfDestroyed(engine::Sequence sequence, engine::GameObject& object) {
    // The object is captured as a Ref, which tests false after its destruction; a plain pointer
    // could not tell.
    return [sequence, object = engine::Ref<engine::GameObject>(&object)]() mutable {
        if (!object) sequence.Kill();
    };
}

}  // namespace

engine::TweenHandle TweenExtensions::DOFOV(engine::VirtualCamera& camera, float endValue,
                                           float duration, engine::Ease ease, bool snapping) {
    // The closures run long after this call returns and hold only a plain pointer, so they do not
    // keep the camera alive. The tween has the camera as its target for that reason.
    engine::VirtualCamera* c = &camera;
    return FloatTween(
        camera, [c] { return c->lens.fieldOfView; }, [c](float v) { c->lens.fieldOfView = v; },
        endValue, duration, ease, snapping);
}

engine::TweenHandle TweenExtensions::DOBlendShape(engine::SkinnedMeshRenderer& renderer, int index,
                                                  float endValue, float duration, engine::Ease ease,
                                                  bool snapping) {
    engine::SkinnedMeshRenderer* r = &renderer;
    return FloatTween(
        renderer, [r, index] { return r->GetBlendShapeWeight(index); },
        [r, index](float v) { r->SetBlendShapeWeight(index, v); }, endValue, duration, ease,
        snapping);
}

engine::TweenHandle TweenExtensions::DOAnimatorFloat(engine::Animator& animator, std::string name,
                                                     float endValue, float duration,
                                                     engine::Ease ease, bool snapping) {
    // Both closures take their own copy of name, so the parameter may go out of scope while the
    // tween runs.
    engine::Animator* a = &animator;
    return FloatTween(
        animator, [a, name] { return a->GetFloat(name); },
        [a, name](float v) { a->SetFloat(name, v); }, endValue, duration, ease, snapping);
}

engine::Sequence TweenExtensions::SafePunchScale(engine::Transform& t, float targetScale,
                                                 float restingScale, float duration,
                                                 std::function<void()> onComplete,
                                                 std::function<void()> onGrowthComplete) {
    // A single number becomes the same scale on all three axes.
    return SafePunchScale(t, glm::vec3(targetScale), glm::vec3(restingScale), duration,
                          std::move(onComplete), std::move(onGrowthComplete));
}

engine::Sequence TweenExtensions::SafePunchScale(engine::Transform& t, glm::vec3 targetScale,
                                                 glm::vec3 restingScale, float duration,
                                                 std::function<void()> onComplete,
                                                 std::function<void()> onGrowthComplete) {
    engine::Sequence sequence = engine::Sequence::Create();
    // The shares add up to the whole duration: for 2 seconds the steps take 0.2, 0.9 and 0.9, with
    // checks at 0.2 and 1.1.
    sequence.Append(engine::Tweens::Scale(t, restingScale, 0.1f * duration))
        .AppendCallback(KillIfDestroyed(sequence, t.gameObject()))
        .Append(engine::Tweens::Scale(t, targetScale, 0.45f * duration))
        .AppendCallback([onGrowthComplete = std::move(onGrowthComplete)] {
            // Runs before the second check, so if this callback destroys the object, the check
            // right after it kills the sequence before the last tween.
            SafetyAction::SafeInvoke(onGrowthComplete);
        })
        .AppendCallback(KillIfDestroyed(sequence, t.gameObject()))
        .Append(engine::Tweens::Scale(t, restingScale, 0.45f * duration))
        .OnComplete([onComplete = std::move(onComplete)] { SafetyAction::SafeInvoke(onComplete); });
    return sequence;
}

engine::TweenHandle TweenExtensions::Trigger(engine::TweenHandle tween, int targetIndex,
                                             std::function<void()> onReachedIndex) {
    if (!tween.IsActive()) return tween;
    // The callback already set is captured before the new one takes its place, so repeated Trigger
    // calls form a chain with the earliest called first. With triggers for waypoints 2 and 5,
    // reaching 5 passes through the first without a match and then fires the second.
    tween.OnWaypointChange([previous = tween.WaypointChangeCallback(), targetIndex,
                            onReachedIndex = std::move(onReachedIndex)](int index) {
        if (previous) previous(index);
        // Called without a test for empty, unlike previous, so onReachedIndex must hold a
        // function. It fires again each time the tween comes back to this waypoint.
        if (index == targetIndex) onReachedIndex();
    });
    return tween;
}

}  // namespace game
