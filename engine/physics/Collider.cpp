/*
 * Enrols colliders in the physics queries while they are enabled, and holds the tests and hit
 * building that the shapes share. Overlaps turns to the shape's own sphere test when either side
 * is a sphere and compares world bounds otherwise.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

Transform* RaycastHit::transform() const {
    return collider ? &collider->transform() : nullptr;
}

void Collider::OnEnable() {
    Physics::Add(*this);
}

void Collider::OnDisable() {
    Physics::Remove(*this);
}

bool Collider::Overlaps(const Collider& other) const {
    if (const auto* sphere = dynamic_cast<const SphereCollider*>(&other))
        return sphere->worldRadius() >= 1e-6f &&
               OverlapsSphere(sphere->worldCenter(), sphere->worldRadius());
    if (const auto* sphere = dynamic_cast<const SphereCollider*>(this))
        return sphere->worldRadius() >= 1e-6f &&
               other.OverlapsSphere(sphere->worldCenter(), sphere->worldRadius());
    const Bounds a = bounds();
    const Bounds b = other.bounds();
    // Without this a collider with no volume would still count as a point inside the other's
    // bounds.
    if (a.extents == glm::vec3(0.0f) || b.extents == glm::vec3(0.0f)) return false;
    return glm::all(glm::lessThanEqual(glm::abs(a.center - b.center), a.extents + b.extents));
}

RaycastHit Collider::Hit(const Ray& ray, float distance, const glm::vec3& normal) const {
    // The queries are const but a hit hands out a collider the caller may change, hence the cast.
    return {ray.GetPoint(distance), normal, distance, Ref<Collider>(const_cast<Collider*>(this))};
}

}  // namespace engine
