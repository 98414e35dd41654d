/*
 * Creates the four market agents for either market chapter and links each one to its slot in the
 * chapter's array, and adds the particle object that hangs on the player. Agents and posts are
 * paired by index alone, so the caller's order of posts decides which slot an agent fills.
 */
#include "content/chapters/market/MarketAgents.h"

#include "content/chapters/kit/ChapterScene.h"
#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"

#include <string>

namespace content {

void AddMarketAgents(const ChapterScene& scene,
                     std::array<game::StoryMarketBase::SpecialAgent, 4>& agents,
                     const std::array<AgentPost, 4>& posts) {
    for (std::size_t i = 0; i < agents.size(); ++i) {
        const AgentPost& post = posts[i];
        engine::GameObject& body =
            scene.Npc({.name = post.name,
                       .at = post.at,
                       .yaw = 180.0f,
                       .states = {"Locomotion", "Run", "animMarket_Agent_SoundReaction",
                                  "animMarket_Agent_EscapeCart01", "animMarket_Agent_EscapeCart02"},
                       .floats = {"LookingAround"},
                       .walks = true});
        agents[i]._anim = body.GetComponent<engine::Animator>();
        // The idle point repeats the body's position and 180 degree turn, so going back to it
        // restores the starting pose. Its name is built from the agent's, as in "AgentLeftPost".
        agents[i]._pointIdle = &scene.Point(std::string(post.name) + "Post", post.at, 180.0f);
    }
}

// No pointer is returned or stored, so the object's name and its place under the player are what
// identify it.
void AddSurroundingParticles(const ChapterScene& scene) {
    scene.Prop("Surrounding Particles", {0.0f, 1.0f, 0.0f}, true, &scene.player())
        .AddComponent<engine::ParticleSystem>();
}

}  // namespace content
