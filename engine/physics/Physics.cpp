/*
 * Keeps the list of enabled colliders and answers queries by walking all of it, with no spatial
 * index. Colliders join and leave through Add and Remove as they are enabled and disabled. The ray
 * and sphere queries share one filter for layer and trigger rule, then leave the geometry to each
 * collider's own test. The list and the global trigger setting are held by the current Player.
 */
#include "engine/physics/Physics.h"

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/physics/Collider.h"

#include <algorithm>

namespace engine {
namespace {

struct PhysicsState {
    std::vector<Collider*> colliders;  // in the order they were enabled
    bool queriesHitTriggers = true;
};

PhysicsState& State() {
    return Player::Current().Module<PhysicsState>();
}

// The colliders a query with this mask and trigger rule looks at.
template <class Visit>
void ForEachQueried(int layerMask, QueryTriggerInteraction triggers, Visit&& visit) {
    const PhysicsState& state = State();
    const bool seeTriggers =
        triggers == QueryTriggerInteraction::Collide ||
        (triggers == QueryTriggerInteraction::UseGlobal && state.queriesHitTriggers);
    // This walks the live list, so a visitor must not enable or disable colliders: that would
    // change the vector under the loop.
    for (Collider* collider : state.colliders) {
        const int layer = collider->gameObject().layer;
        // The range is checked before the shift, since shifting by a negative count or by 32 and
        // more is undefined. Layers outside 0 to 31 match no mask, not even AllLayers.
        if (layer < 0 || layer > 31 || (static_cast<unsigned>(layerMask) & (1u << layer)) == 0)
            continue;
        if (collider->isTrigger && !seeTriggers) continue;
        visit(*collider);
    }
}

}  // namespace

bool Physics::queriesHitTriggers() {
    return State().queriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool hit) {
    State().queriesHitTriggers = hit;
}

void Physics::Add(Collider& collider) {
    State().colliders.push_back(&collider);
}

void Physics::Remove(Collider& collider) {
    std::erase(State().colliders, &collider);
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, int layerMask,
                                           QueryTriggerInteraction triggers) {
    std::optional<RaycastHit> nearest;
    ForEachQueried(layerMask, triggers, [&](const Collider& collider) {
        std::optional<RaycastHit> hit = collider.Raycast(ray, maxDistance);
        // The strict comparison lets the collider enabled first win when two are struck at the
        // same distance.
        if (hit && (!nearest || hit->distance < nearest->distance)) nearest = std::move(hit);
    });
    return nearest;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    ForEachQueried(layerMask, triggers, [&](const Collider& collider) {
        if (std::optional<RaycastHit> hit = collider.Raycast(ray, maxDistance))
            hits.push_back(std::move(*hit));
    });
    // Colliders report in the order they were enabled; the stable sort keeps that order among
    // equal distances.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance < b.distance;
    });
    return hits;
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> found;
    ForEachQueried(layerMask, triggers, [&](Collider& collider) {
        if (collider.OverlapsSphere(center, radius)) found.push_back(&collider);
    });
    return found;
}

// An infinite radius reaches everything, so the sphere test only asks whether the collider has a
// volume: a box fails it just when InWorld gives nothing.
std::vector<Collider*> Physics::Triggers() {
    std::vector<Collider*> found;
    // The trigger flag first: the volume test poses the collider in the world.
    for (Collider* collider : State().colliders) {
        const int layer = collider->gameObject().layer;
        if (collider->isTrigger && layer >= 0 && layer <= 31 &&
            collider->OverlapsSphere({}, Infinity))
            found.push_back(collider);
    }
    return found;
}

}  // namespace engine
