#pragma once

#include "engine/core/Component.h"

namespace engine {

enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };

// A particle effect. Headless no particle is drawn: the system keeps its play state and counts its
// plays. A play emits for `duration` seconds (until stopped when it loops); its particles then live
// `startLifetime` seconds more, and the system is playing until the last one is gone.
class ParticleSystem : public Component {
public:
    // Scene values
    float duration = 1.0f;
    float startLifetime = 1.0f;
    bool loop = false;
    bool playOnAwake = false;
    bool useUnscaledTime = false;

    // With children, every system below this object starts too (restarting a running one).
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int playCount() const { return playCount_; }
    float time() const { return elapsed_; }

    // Moves the effect's object out from under its parent (keeping its world pose) so that it
    // outlives its owner; the object is destroyed once the effect has ended.
    void Detach();
    bool isDetached() const { return detached_; }

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    template <class F>
    void ForEach(bool withChildren, F&& f);
    void PlayOne();
    void StopOne(ParticleSystemStopBehavior behavior);
    void End();

    bool playing_ = false;
    bool emitting_ = false;
    bool detached_ = false;
    int playCount_ = 0;
    float elapsed_ = 0.0f;      // since the play began
    float emissionEnd_ = 0.0f;  // elapsed time at which emission stopped (or will)
};

}  // namespace engine
