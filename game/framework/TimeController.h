#pragma once

#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace game {

// Runs the smooth time-scale and music-pitch changes that TimeControl asks for. The newest one in
// the scenes is the one TimeControl uses.
class TimeController : public engine::Component {
public:
    // Scene values (each may be empty)
    std::shared_ptr<engine::AudioMixerGroup> soundEffectMixerGroup;
    std::shared_ptr<engine::AudioMixerGroup> musicMixerGroup;

    // Waits for the change in progress, then moves the time scale to target at speed a second
    // (after delay scaled seconds). With changeMixers the effects pitch follows the scale.
    engine::Routine ChangeTimeScale(float target, float speed, float delay, bool changeMixers);
    // Starts a ChangeTimeScale and counts it among the changes StopAll stops.
    void StartChange(float target, float speed, float delay, bool changeMixers);
    // Stops every time-scale change where it is; the music pitch goes on.
    void StopAll();
    void ResetMixers();
    bool IsWorking() const { return working; }
    float LastWorkTime() const { return lastWorkTime; }
    float GetLastMusicMixerPitchScale() const { return lastMusicPitchTargetScale; }
    // The time scale now with useCurrent; otherwise targetScale, kept as the last music target.
    float GetSoundPitchScale(bool useCurrent, float targetScale);
    // Moves the music pitch to the target at speed a second of unscaled time, replacing the move
    // in progress; with useCurrent the target is the time scale, frame by frame.
    void SetMusicMixerToScale(float speed, bool useCurrent, float targetScale);
    // Sets the time scale and the physics step with it, and the effects pitch with changeMixers.
    void ApplyTimeScale(float scale, bool changeMixers) const;

protected:
    void OnStart() override;

private:
    engine::Routine MusicPitch(float speed, bool useCurrent, float targetScale);
    void SetEffectsPitch(float pitch) const;

    bool working = false;
    std::vector<engine::RoutineHandle> workingCorouitines;
    float lastWorkTime = 0.0f;
    engine::RoutineHandle lastMixerCo;
    float lastMusicPitchTargetScale = 1.0f;
};

// Slow motion for the whole game, through the scenes' TimeController.
class TimeControl {
public:
    enum class ControlType : std::int32_t {
        StartIfNotWorking = 0,  // ignored while a change runs
        AddToQueue = 1,         // runs after the changes in progress
        Immediate = 2,          // stops them first
    };

    // The TimeController in charge, or null.
    static TimeController* instance();

    static void SmoothChangeTimeScale(float timeScale, float speed, ControlType type,
                                      bool changeMixers, float delay);
    static void Normalize(float speed, ControlType type, bool changeMixers);
    static void SmoothChangeThenNormalize(float timeScale, float speed, ControlType type,
                                          bool changeMixers);
    static void SmoothChangeThenNormalize(float timeScale, float timeChangeSpeed,
                                          float normalizeSpeed, ControlType type,
                                          bool changeMixers);
    // The return to 1 waits timeScale x waitTimeBeforeNormalize scaled seconds, about
    // waitTimeBeforeNormalize real ones.
    static void SmoothChangeThenNormalize(float timeScale, float timeChangeSpeed,
                                          float normalizeSpeed, float waitTimeBeforeNormalize,
                                          ControlType type, bool changeMixers);
    static void SetImmediately(float timeScale, bool changeMixers);
    static void ResetMixers();
    static void SetMusicMixerPitchToScale(float speed, bool useCurrent, float targetScale);
    static bool IsWorking();
    static float LastWorkTime();
    static float GetLastMusicMixerScale();

private:
    // The instance when the request may start now; null (logged when there is no instance)
    // otherwise.
    static TimeController* Admit(ControlType type);
};

}  // namespace game
