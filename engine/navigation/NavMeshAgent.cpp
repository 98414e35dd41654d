#include "engine/navigation/NavMeshAgent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

void NavMeshAgent::SetDestination(const glm::vec3& target) {
    destination_ = target;
    hasPath_ = true;
}

float NavMeshAgent::remainingDistance() const {
    return hasPath_ ? glm::distance(transform().position(), destination_) : 0.0f;
}

void NavMeshAgent::OnUpdate() {
    if (!hasPath_) return;
    const glm::vec3 at = transform().position();
    const glm::vec3 toGo = destination_ - at;
    const float distance = glm::length(toGo);
    const float step = speed * Time::deltaTime();
    transform().SetPosition(distance <= step ? destination_ : at + toGo * (step / distance));
}

}  // namespace engine
