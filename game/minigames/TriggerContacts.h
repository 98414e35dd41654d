#pragma once

#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class Collider;
}

namespace game {

// What enters a sensing sphere: each call gives the colliders (triggers too) that touch the
// sphere now and did not at the last call.
class TriggerContacts {
public:
    std::vector<engine::Collider*> Entered(const glm::vec3& center, float radius,
                                           const engine::Collider* self = nullptr);

private:
    std::vector<engine::Ref<engine::Collider>> touching_;
};

}  // namespace game
