#pragma once

#include "game/story/StoryMarketBase.h"

#include <glm/glm.hpp>

#include <array>

namespace content {

class ChapterScene;

// One agent's name and post; an agent at its post faces the begging spot.
struct AgentPost {
    const char* name;
    glm::vec3 at;
};

// The market's four security agents, in the chapter's order: each a walking character whose
// animator has the agents' states and look-around float, standing at its post.
void AddMarketAgents(const ChapterScene& scene,
                     std::array<game::StoryMarketBase::SpecialAgent, 4>& agents,
                     const std::array<AgentPost, 4>& posts);

// An object named "Surrounding Particles" on the player: the sparkle of a worn card item.
void AddSurroundingParticles(const ChapterScene& scene);

}  // namespace content
