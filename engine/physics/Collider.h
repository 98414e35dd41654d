#pragma once

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"

#include <glm/glm.hpp>

#include <optional>

namespace engine {

// A solid (or, as a trigger, a sensing) volume of an object for raycasts and overlap queries. It
// takes part while it is enabled on an active object, on its object's layer, posed by the world
// transform (position, rotation and scale). A collider without volume (scaled to zero) is never
// struck or overlapped.
class Collider : public Component {
public:
    // Scene values
    bool isTrigger = false;
    glm::vec3 center{0.0f};  // in the object's local space

    // The ray's first entry into this collider within maxDistance; a ray that starts inside it
    // strikes nothing.
    virtual std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const = 0;
    virtual bool OverlapsSphere(const glm::vec3& sphereCenter, float radius) const = 0;
    // The world-space box that holds the collider (empty at its centre without volume).
    virtual Bounds bounds() const = 0;
    // The two volumes touch: exact when either is a sphere, by their bounds otherwise.
    bool Overlaps(const Collider& other) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // A hit on this collider.
    RaycastHit Hit(const Ray& ray, float distance, const glm::vec3& normal) const;
};

}  // namespace engine
