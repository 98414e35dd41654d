/*
 * Polls a flag each frame and clears it before acting, so one setting sends the agent off once.
 */
#include "game/story/NavMeshTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"

namespace game {

void NavMeshTest::OnUpdate() {
    if (!go) return;
    go = false;
    auto* agent = GetComponent<engine::NavMeshAgent>();
    if (agent && target) agent->SetDestination(target->position());
}

}  // namespace game
