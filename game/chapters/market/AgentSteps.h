#pragma once

#include "game/story/StoryMarketBase.h"

#include <glm/glm.hpp>

#include <functional>

namespace game::steps {

// The agent's body shown (RepositionAtMarket leaves it as it is).
void ShowAgent(StoryMarketBase::SpecialAgent& agent);
// The agent sent walking; onArrival runs when it gets there, however long that takes.
void SendAgent(StoryMarketBase::SpecialAgent& agent, glm::vec3 target,
               std::function<void()> onArrival = {});

}  // namespace game::steps
