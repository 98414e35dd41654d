/*
 * Shows an agent's body or sends it walking for the market scenes. An agent lacking the needed
 * component is skipped, and a skipped walk never runs onArrival.
 */
#include "game/chapters/market/AgentSteps.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "game/story/NavMeshUtility.h"

namespace game::steps {

void ShowAgent(StoryMarketBase::SpecialAgent& agent) {
    if (agent._anim) agent._anim->gameObject().SetActive(true);
}

void SendAgent(StoryMarketBase::SpecialAgent& agent, glm::vec3 target,
               std::function<void()> onArrival) {
    if (agent.NavMeshUtility()) agent.NavMeshUtility()->MoveTo(target, std::move(onArrival));
}

}  // namespace game::steps
