/*
 * Plays one gangster's reactions. Immediate ones cross-fade an animator state at once, while
 * delayed ones run as routines that are started only while the object is active. The animator is
 * reached through Anim(), so a gangster without one skips the animation but still gets its tweens
 * and particles. Escape ends by deactivating the object, after which delayed commands and Stun are
 * ignored.
 */
#include "game/chapters/fight/Gangster.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/Tweens.h"

#include <glm/gtc/quaternion.hpp>

namespace game {

glm::vec3 Gangster::HeadPos() const {
    return transform().position() + glm::vec3(0.0f, 1.0f, 0.0f);
}

void Gangster::OnStart() {
    _animator = GetComponent<engine::Animator>();
}

// Looks the animator up itself when it is still unset, so commands that come before OnStart work
// too.
engine::Animator* Gangster::Anim() {
    if (!_animator) _animator = GetComponent<engine::Animator>();
    return _animator.Get();
}

void Gangster::Fade(const std::string& state) {
    if (engine::Animator* animator = Anim()) animator->CrossFade(state, kTransition, 0);
}

void Gangster::FadeLater(std::string state, float delay) {
    if (gameObject().activeInHierarchy()) StartRoutine(FadeAfter(std::move(state), delay));
}

// The string is taken by value because the routine outlives the call; a reference could dangle
// once the wait is over.
engine::Routine Gangster::FadeAfter(std::string state, float delay) {
    co_await engine::Wait{delay};
    Fade(state);
}

void Gangster::ResetAnimator() {
    if (engine::Animator* animator = Anim()) animator->SetTrigger("Reset");
}

void Gangster::Threat(int whichThreat, float delay) {
    FadeLater("Threat" + std::to_string(whichThreat), delay);
}

// Unlike ReactBack and FlyBack, this does nothing on an inactive gangster.
void Gangster::HeadHit() {
    if (gameObject().activeInHierarchy() && Anim()) Fade("HeadHit");
}

void Gangster::ReactBack() {
    Fade("ReactBack");
}

void Gangster::FlyBack() {
    Fade("FlyBack");
}

void Gangster::LookOverShoulder() {
    Fade("LookOverShoulder");
}

void Gangster::ChickenDance(float delay) {
    FadeLater("ChickenDance", delay);
}

void Gangster::SillyDance(float delay) {
    FadeLater("SillyDance", delay);
}

void Gangster::SillyDance2(float delay) {
    FadeLater("SillyDance2", delay);
}

void Gangster::Escape(glm::vec3 escapePosition, float delay) {
    if (gameObject().activeInHierarchy()) StartRoutine(EscapeRoutine(escapePosition, delay));
}

engine::Routine Gangster::EscapeRoutine(glm::vec3 escapePosition, float delay) {
    co_await engine::Wait{delay};
    engine::Transform& self = transform();
    // Ends tweens still moving or turning the body, such as those of MoveGangTo, which would pull
    // against the escape.
    engine::Tweens::Kill(self);
    const glm::vec3 away = escapePosition - self.position();
    const float distance = glm::length(away);
    // Already at the point there is no direction to normalise, so the identity rotation avoids a
    // division by zero.
    const glm::quat facing = distance < 0.00001f
                                 ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f)
                                 : glm::quatLookAtLH(away / distance, glm::vec3(0.0f, 1.0f, 0.0f));
    engine::Tweens::RotateQuaternion(self, facing, kTurnTime);
    if (engine::Animator* animator = Anim()) animator->SetFloat("Mood", 0.0f);
    // The tween finishes after this routine has ended, so the callback holds its own Ref and tests
    // it.
    engine::Ref<engine::GameObject> body = &gameObject();
    // Half a second a unit: a run of 6 units takes 3 s.
    engine::Tweens::Move(self, escapePosition, distance * 0.5f)
        .SetEase(engine::Ease::OutSine)
        .OnComplete([body] {
            if (body) body->SetActive(false);
        });
}

void Gangster::FeatherParticle() {
    if (featherParticle) featherParticle->Play();
}

void Gangster::Stun() {
    if (!gameObject().activeInHierarchy()) return;
    // Without this the earlier routine would stop the particles of the new stun: with stuns at 0 s
    // and 0.6 s the effect would end at 1.0 s instead of 1.6 s.
    StopRoutine(stunRoutine_);
    stunRoutine_ = StartRoutine(StunRoutine());
}

engine::Routine Gangster::StunRoutine() {
    if (stunExplosionParticle) stunExplosionParticle->Play();
    if (stunParticle) stunParticle->Play();
    co_await engine::Wait{kStunTime};
    if (stunParticle) stunParticle->Stop(true, engine::ParticleSystemStopBehavior::StopEmitting);
}

void Gangster::LookAt(const engine::Transform& target) {
    // The target's height is replaced by the gangster's own, so a higher or lower target does not
    // tilt the body.
    const glm::vec3 point{target.position().x, transform().position().y, target.position().z};
    engine::Tweens::LookAt(transform(), point, kTurnTime, engine::AxisConstraint::Y);
}

}  // namespace game
