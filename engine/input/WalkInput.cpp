#include "engine/input/WalkInput.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace engine {

void WalkInput::OnUpdate() {
    const float strength = std::min(glm::length(move), 1.0f);
    if (Animator* animator = gameObject().GetComponentInChildren<Animator>())
        animator->SetFloat("Speed", strength);
    if (strength < 1e-4f) return;
    const glm::vec3 direction = glm::normalize(glm::vec3(move.x, 0.0f, move.y));
    transform().Translate(direction * (speed * strength * Time::deltaTime()));
    transform().SetRotation(glm::quatLookAtLH(direction, glm::vec3(0, 1, 0)));
}

}  // namespace engine
