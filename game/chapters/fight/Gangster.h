#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {
class Animator;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game {

// One member of the street gang: turns the fight's commands into animator cross-fades, particle
// effects and tweens (threats, dances, hit reactions, a one-second stun, looking at someone and
// running away).
class Gangster : public engine::Component {
public:
    // Scene values
    bool IsBig = false;  // survives the first hit
    engine::Ref<engine::ParticleSystem> featherParticle;
    engine::Ref<engine::ParticleSystem> stunParticle;
    engine::Ref<engine::ParticleSystem> stunExplosionParticle;

    static constexpr float kTransition = 0.05f;
    static constexpr float kStunTime = 1.0f;
    static constexpr float kTurnTime = 0.25f;

    // Where the fight throws its props.
    glm::vec3 HeadPos() const;

    void ResetAnimator();
    void Threat(int whichThreat, float delay);
    void Threat1(float delay) { Threat(1, delay); }
    void Threat2(float delay) { Threat(2, delay); }
    void Threat3(float delay) { Threat(3, delay); }
    void HeadHit();
    void ReactBack();
    void FlyBack();
    void LookOverShoulder();
    void ChickenDance(float delay);
    void SillyDance(float delay);
    void SillyDance2(float delay);
    // Runs off to the point after the delay and is gone on arrival.
    void Escape(glm::vec3 escapePosition, float delay);
    void FeatherParticle();
    // A second stun restarts it.
    void Stun();
    // Turns about the vertical only.
    void LookAt(const engine::Transform& target);

protected:
    void OnStart() override;

private:
    engine::Animator* Anim();
    void Fade(const std::string& state);
    // Cross-fades after the delay, only while the gangster is in the scene.
    void FadeLater(std::string state, float delay);
    engine::Routine FadeAfter(std::string state, float delay);
    engine::Routine EscapeRoutine(glm::vec3 escapePosition, float delay);
    engine::Routine StunRoutine();

    engine::Ref<engine::Animator> _animator;
    engine::RoutineHandle stunRoutine_;
};

}  // namespace game
