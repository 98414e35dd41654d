#pragma once

#include "engine/core/Ref.h"

#include <glm/glm.hpp>

namespace engine {

class ParticleSystem;
class Prefab;

// One effect made from its template on first use and played again and again where it is needed,
// instead of a copy per play. Made again only once the instance has been destroyed.
class ParticleInstance {
public:
    // The instance, made from the template when there is none; null (with a warning) when the
    // template makes no particle system, or none for an empty template.
    ParticleSystem* Get(const Prefab& effect);
    // Moves the instance to the position and plays it, children included.
    void PlayAt(const Prefab& effect, const glm::vec3& position);
    // Plays the instance where it stands (a fresh one keeps the template's own pose).
    void Play(const Prefab& effect);

    ParticleSystem* instance() const { return instance_.Get(); }

private:
    Ref<ParticleSystem> instance_;
};

}  // namespace engine
