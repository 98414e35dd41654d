#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"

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

RaycastHit Collider::Hit(const Ray& ray, float distance, const glm::vec3& normal) const {
    return {ray.GetPoint(distance), normal, distance, Ref<Collider>(const_cast<Collider*>(this))};
}

}  // namespace engine
