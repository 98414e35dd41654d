/*
 * Runs a play as a clock with two ends: emission stops at emissionEnd_, and the play is over
 * startLifetime later. The public calls fan out through ForEach to the per-system methods, and
 * OnUpdate advances the clock. Plays finish through End, which is also where a detached effect
 * destroys its object.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

template <class F>
void ParticleSystem::ForEach(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    for (ParticleSystem* system : gameObject().GetComponentsInChildren<ParticleSystem>(true))
        f(*system);
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) { s.PlayOne(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForEach(withChildren, [behavior](ParticleSystem& s) { s.StopOne(behavior); });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) {
        // A system that is still emitting is left alone and plays on.
        if (!s.emitting_) s.End();
    });
}

void ParticleSystem::PlayOne() {
    playing_ = emitting_ = true;
    elapsed_ = 0.0f;
    emissionEnd_ = duration;
    ++playCount_;
}

void ParticleSystem::StopOne(ParticleSystemStopBehavior behavior) {
    if (!playing_) return;
    if (emitting_) {
        emitting_ = false;
        // Moves the end of emission to now, so particles already out still live their time:
        // stopped at 0.4 with a lifetime of 1, the play ends at 1.4. A second stop doesn't move it
        // again.
        emissionEnd_ = elapsed_;
    }
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) End();
}

void ParticleSystem::End() {
    playing_ = emitting_ = false;
    if (detached_) Destroy(gameObject());
}

void ParticleSystem::Detach() {
    detached_ = true;
    transform().SetParent(nullptr, true);
    // An idle system never reaches End through OnUpdate, so its object has to go here.
    if (!playing_) Destroy(gameObject());
}

void ParticleSystem::OnEnable() {
    // A system enabled again in the middle of a play carries on and isn't counted as a new play.
    if (playOnAwake && !playing_) PlayOne();
}

void ParticleSystem::OnUpdate() {
    if (!playing_) return;
    elapsed_ += useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (emitting_ && !loop && elapsed_ >= emissionEnd_) emitting_ = false;
    // With duration 1 and startLifetime 1, emission ends at 1 and the play at 2. A looping system
    // stays emitting, so it gets here only after a stop.
    if (!emitting_ && elapsed_ >= emissionEnd_ + startLifetime) End();
}

}  // namespace engine
