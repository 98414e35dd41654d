/*
 * Turns repeated sphere overlap queries into enter events by comparing each result with the one
 * remembered from the call before. The first call therefore reports everything in the sphere
 * except self.
 */
#include "game/minigames/TriggerContacts.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

#include <algorithm>

namespace game {

std::vector<engine::Collider*> TriggerContacts::Entered(const glm::vec3& center, float radius,
                                                        const engine::Collider* self) {
    std::vector<engine::Collider*> now = engine::Physics::OverlapSphere(
        center, radius, engine::Physics::AllLayers, engine::QueryTriggerInteraction::Collide);
    std::erase(now, self);
    std::vector<engine::Collider*> entered;
    for (engine::Collider* collider : now)
        if (std::none_of(touching_.begin(), touching_.end(),
                         [collider](const auto& was) { return was.Get() == collider; }))
            entered.push_back(collider);
    // Replacing the whole set forgets colliders that left, so they count again on return: after
    // {A, B}, a query finding {B, C} reports only C.
    touching_.assign(now.begin(), now.end());
    return entered;
}

}  // namespace game
