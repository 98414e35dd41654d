/*
 * Helpers that swap scene pieces: a camera shot at a part, switching objects on and off, and
 * scaling them in or out by tween. The list helpers apply the single-object ones piece by piece,
 * and the two routines wait before they act.
 */
#include "game/story/RepairSteps.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/shell/CustomCamera.h"

namespace game::RepairSteps {

void Shot(engine::Transform* target, glm::vec3 lookAtOffset, float fieldOfView) {
    // A step whose part is missing would turn the camera by the offset instead: no shot then.
    if (!target) return;
    CustomCamera::SetCamera(target, lookAtOffset, fieldOfView, kShotDuration, 0.0f);
}

engine::Transform* TransformOf(const ObjectRef& object) {
    return object ? &object->transform() : nullptr;
}

void SetActive(const ObjectRef& object, bool active) {
    if (object) object->SetActive(active);
}

engine::TweenHandle ShrinkAway(const ObjectRef& object, float duration, float delay) {
    if (!object) return {};
    // The callback keeps its own copy of the reference, because the caller's may be gone when the
    // tween ends.
    return engine::Tweens::Scale(object->transform(), 0.0f, duration)
        .SetDelay(delay)
        .OnComplete([object] { SetActive(object, false); });
}

engine::TweenHandle GrowIn(const ObjectRef& object, float duration, float delay) {
    if (!object) return {};
    // Zeroed before the object is switched on, so it doesn't flash at full size; during the delay
    // it is active but has no size.
    object->transform().SetLocalScale(glm::vec3(0.0f));
    object->SetActive(true);
    return engine::Tweens::Scale(object->transform(), 1.0f, duration).SetDelay(delay);
}

void Swap(const ObjectList& olds, const ObjectList& news) {
    for (const ObjectRef& old : olds) SetActive(old, false);
    for (const ObjectRef& fresh : news) SetActive(fresh, true);
}

void ScaleSwap(const ObjectList& olds, const ObjectList& news, float duration, float delay) {
    for (const ObjectRef& old : olds) ShrinkAway(old, duration, delay);
    for (const ObjectRef& fresh : news) GrowIn(fresh, duration, delay);
}

engine::Routine After(float delay, std::function<void()> change) {
    co_await engine::Wait(delay);
    change();
}

engine::Routine DestroyAfter(ObjectRef object, float delay) {
    // The reference is taken by value to outlive the caller, and checked after the wait because
    // the object may have gone meanwhile.
    co_await engine::Wait(delay);
    if (object) engine::Destroy(*object);
}

}  // namespace game::RepairSteps
