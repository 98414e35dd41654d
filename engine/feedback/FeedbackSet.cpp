/*
 * Turns lists of shakes, haptics, particles and motions into immediate actions or tweens, and
 * keeps the tween handles in running_. Play starts from a stopped set, sends most steps through
 * After for their delay, and gives motions their delay on the tween itself. Stop kills what is
 * held, which also cancels steps still waiting.
 */
#include "engine/feedback/FeedbackSet.h"

#include "engine/cameras/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <memory>

namespace engine {

void FeedbackSet::Play() {
    Play(transform().position());
}

void FeedbackSet::Play(const glm::vec3& position, float intensity) {
    // Comes before the intensity check, so playing with 0 still ends what was running. It also
    // lets a killed shake restore the camera's noise before PlayShake saves it again.
    Stop();
    if (intensity <= 0.0f) return;
    for (const Shake& shake : shakes)
        After(shake.delay, [this, shake, intensity] { PlayShake(shake, intensity); });
    // Intensity does not reach haptics or particles; they play the same at 0.5 as at 1.
    for (const Haptic& haptic : haptics)
        After(haptic.delay, [pattern = haptic.pattern] { Haptics::Play(pattern); });
    for (const Particles& step : particles)
        After(step.delay, [step, position] {
            if (!step.system) return;
            if (step.atPlayPosition) step.system->transform().SetPosition(position);
            step.system->Play();
        });
    for (const Motion& motion : motions) PlayMotion(motion, intensity);
}

void FeedbackSet::After(float delay, std::function<void()> action) {
    // Undelayed actions run inside Play and leave no handle, so a set of only undelayed haptics is
    // not playing once Play returns.
    if (delay <= 0.0f) {
        action();
        return;
    }
    Sequence sequence = Sequence::Create();
    sequence.AppendInterval(delay).AppendCallback(std::move(action));
    running_.push_back(sequence);
}

void FeedbackSet::PlayShake(const Shake& shake, float intensity) {
    VirtualCamera* camera = shake.camera ? shake.camera.Get() : VirtualCamera::Live();
    if (!camera) return;
    const NoiseSettings own = camera->noise;
    // Only the amplitude is scaled: amplitude 2 at intensity 0.5 starts the gain at 1, and the
    // tween below fades it to 0.
    camera->noise = {shake.amplitude * intensity, shake.frequency};
    Ref<VirtualCamera> held = camera;
    running_.push_back(Tween::To(
                           TweenTarget(*camera), [held] { return held->noise.amplitudeGain; },
                           [held](float amplitude) { held->noise.amplitudeGain = amplitude; }, 0.0f,
                           shake.duration)
                           .SetEase(Ease::Linear)
                           .OnKill([held, own] {
                               // The camera may be gone by the time the tween is killed.
                               if (held) held->noise = own;
                           }));
}

void FeedbackSet::PlayMotion(const Motion& motion, float intensity) {
    Transform& target = motion.target ? *motion.target : transform();
    const glm::vec3 amount = motion.amount * intensity;
    TweenHandle tween;
    switch (motion.kind) {
        case MotionKind::MoveBy:
            tween = Tweens::LocalMove(target, amount, motion.duration)
                        .SetRelative()
                        .SetEase(motion.ease);
            break;
        case MotionKind::PunchPosition:
            tween = Tweens::PunchPosition(target, amount, motion.duration);
            break;
        case MotionKind::PunchScale:
            tween = Tweens::PunchScale(target, amount, motion.duration);
            break;
    }
    tween.SetDelay(motion.delay);
    running_.push_back(tween);
}

void FeedbackSet::Stop() {
    // The list is emptied before the kills, so callbacks they run cannot disturb this loop.
    std::vector<TweenHandle> running = std::move(running_);
    running_.clear();
    for (TweenHandle& tween : running) tween.Kill();
}

bool FeedbackSet::IsPlaying() const {
    // Finished tweens stay in the list until the next Stop, so each handle is asked whether it is
    // active.
    return std::any_of(running_.begin(), running_.end(),
                       [](const TweenHandle& tween) { return tween.IsActive(); });
}

float FeedbackSet::TotalDuration() const {
    // Steps overlap, so the latest end counts, not the sum: a shake with delay 0.1 and duration
    // 0.3 beside an undelayed 0.25 motion gives 0.4. Haptics and particles count only up to their
    // start.
    float total = 0.0f;
    for (const Shake& shake : shakes) total = std::max(total, shake.delay + shake.duration);
    for (const Haptic& haptic : haptics) total = std::max(total, haptic.delay);
    for (const Particles& step : particles) total = std::max(total, step.delay);
    for (const Motion& motion : motions) total = std::max(total, motion.delay + motion.duration);
    return total;
}

}  // namespace engine
