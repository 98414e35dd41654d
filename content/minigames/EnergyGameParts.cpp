/*
 * Small helpers that create a named child object, add one component and return it, so a scene can
 * fill in the rest on the spot.
 */
#include "content/minigames/EnergyGameScenes.h"
#include "engine/core/GameObject.h"
#include "engine/feedback/FeedbackSet.h"
#include "engine/particles/ParticleSystem.h"

namespace content {

engine::FeedbackSet& AddFeedbackSet(engine::Transform& parent, std::string name) {
    return engine::GameObject::Create(std::move(name), &parent).AddComponent<engine::FeedbackSet>();
}

engine::ParticleSystem& AddParticleSystem(engine::Transform& parent, std::string name, bool loop) {
    // The name is taken by value and moved into the new object's creation.
    auto& system =
        engine::GameObject::Create(std::move(name), &parent).AddComponent<engine::ParticleSystem>();
    system.loop = loop;
    return system;
}

}  // namespace content
