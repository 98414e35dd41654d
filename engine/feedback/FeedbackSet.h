#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/Haptics.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class ParticleSystem;
class Transform;
class VirtualCamera;

// A named set of feedback steps played together: camera shakes through a virtual camera's
// noise, haptic presets, particles and motions of a transform. Each step starts after its own
// delay; the set lasts until its last step ends (TotalDuration). Steps run on scaled time.
class FeedbackSet : public Component {
public:
    // Shakes the camera's aim: the noise jumps to the amplitude and frequency and fades to
    // nothing over the duration, then the camera's own noise comes back. No camera: the live one.
    struct Shake {
        Ref<VirtualCamera> camera;
        float delay = 0.0f;
        float duration = 0.3f;
        float amplitude = 1.0f;
        float frequency = 1.0f;
    };
    struct Haptic {
        float delay = 0.0f;
        HapticPattern pattern = HapticPattern::LightImpact;
    };
    // Plays the system, moved to the play position first when atPlayPosition.
    struct Particles {
        Ref<ParticleSystem> system;
        float delay = 0.0f;
        bool atPlayPosition = true;
    };
    // MoveBy moves the target's local position by amount; the punches swing it by amount and
    // come back to where they began. No target: this set's own transform.
    enum class MotionKind { MoveBy, PunchPosition, PunchScale };
    struct Motion {
        Ref<Transform> target;
        MotionKind kind = MotionKind::MoveBy;
        glm::vec3 amount{0.0f};
        float delay = 0.0f;
        float duration = 0.25f;
        Ease ease = Ease::OutQuad;
    };

    // Scene values
    std::vector<Shake> shakes;
    std::vector<Haptic> haptics;
    std::vector<Particles> particles;
    std::vector<Motion> motions;

    // Plays every step; intensity scales the shakes' amplitude and the motions' amounts (0 plays
    // nothing). A set played again while it plays first stops the running steps where they are.
    void Play(const glm::vec3& position, float intensity = 1.0f);
    void Play();
    void Stop();
    bool IsPlaying() const;
    // Seconds from Play to the end of the last step.
    float TotalDuration() const;

protected:
    void OnDisable() override { Stop(); }

private:
    void PlayShake(const Shake& shake, float intensity);
    void PlayMotion(const Motion& motion, float intensity);
    void After(float delay, std::function<void()> action);

    std::vector<TweenHandle> running_;
};

}  // namespace engine
