/*
 * Records an object's parent, pose and scale on construction and puts them back later, at once or
 * through tweens. The object and its parent are held by reference, and each reset does nothing
 * once the object is gone.
 */
#include "game/framework/TransformRecovery.h"

#include "engine/tween/Tweens.h"

namespace game {

TransformRecovery::TransformRecovery(engine::Transform& t)
    : transform(&t.gameObject()),
      parent(t.parent() ? &t.parent()->gameObject() : nullptr),
      position(t.position()),
      localPosition(t.localPosition()),
      rotation(t.rotation()),
      localRotation(t.localRotation()),
      scale(t.localScale()) {}

engine::Transform* TransformRecovery::Target() const {
    return transform ? &transform->transform() : nullptr;
}

void TransformRecovery::RestoreParent(engine::Transform& t) const {
    // An object recorded without a parent goes back to the scene root.
    t.SetParent(parent ? &parent->transform() : nullptr);
}

void TransformRecovery::ResetWitLocalSpace() const {
    engine::Transform* t = Target();
    if (!t) return;
    // The parent comes first, because the local values below are relative to it.
    RestoreParent(*t);
    t->SetLocalPosition(localPosition);
    t->SetLocalRotation(localRotation);
    t->SetLocalScale(scale);
}

void TransformRecovery::ResetWitWorldSpace() const {
    engine::Transform* t = Target();
    if (!t) return;
    RestoreParent(*t);
    t->SetPosition(position);
    t->SetRotation(rotation);
    // The recorded scale is the local one even in a world-space reset, so it gives the old size
    // only under the old parent.
    t->SetLocalScale(scale);
}

void TransformRecovery::SetPosRotScaleViaTransform(engine::Transform& other) const {
    other.SetPosition(position);
    other.SetRotation(rotation);
    other.SetLocalScale(scale);
}

engine::TweenHandle TransformRecovery::ResetWorldWithAnim(float duration) const {
    engine::Transform* t = Target();
    if (!t) return {};
    // Three tweens of equal length run side by side; the returned handle governs the position
    // alone.
    engine::Tweens::Scale(*t, scale, duration);
    engine::Tweens::Rotate(*t, engine::QuatToEuler(rotation), duration);
    return engine::Tweens::Move(*t, position, duration);
}

engine::TweenHandle TransformRecovery::ResetLocalWithAnim(float duration) const {
    engine::Transform* t = Target();
    if (!t) return {};
    engine::Tweens::Scale(*t, scale, duration);
    engine::Tweens::LocalRotate(*t, engine::QuatToEuler(localRotation), duration);
    return engine::Tweens::LocalMove(*t, localPosition, duration);
}

}  // namespace game
