/*
 * Keeps one particle effect alive between plays: both play calls go through Get, which
 * instantiates the template only while the reference is empty.
 */
#include "engine/particles/ParticleInstance.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Resources.h"

namespace engine {

ParticleSystem* ParticleInstance::Get(const Prefab& effect) {
    if (!instance_ && effect) {
        GameObject& made = Instantiate(effect);
        instance_ = made.GetComponentInChildren<ParticleSystem>(true);
        // The new object is of no use without a system, so it is destroyed again. The reference
        // stays empty, so the next call tries, and warns, once more.
        if (!instance_) {
            Log::Warning("the effect '{}' has no particle system", effect.path());
            Destroy(made);
        }
    }
    return instance_.Get();
}

void ParticleInstance::PlayAt(const Prefab& effect, const glm::vec3& position) {
    ParticleSystem* system = Get(effect);
    if (!system) return;
    system->transform().SetPosition(position);
    system->Play();
}

void ParticleInstance::Play(const Prefab& effect) {
    if (ParticleSystem* system = Get(effect)) system->Play();
}

}  // namespace engine
