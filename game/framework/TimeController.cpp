/*
 * Changes the game's time scale frame by frame, with the physics step and, on request, the effects
 * pitch kept in proportion, and moves the music pitch by a separate routine. Requests enter
 * through the static TimeControl calls, which look up the registered controller, let Admit decide
 * and then start a ChangeTimeScale routine. These routines share the working flag: one holds it
 * from its delay until it reaches its target, and the others wait for it. StopAll has to clear
 * that flag itself, because a stopped routine never gets to its last line.
 */
#include "game/framework/TimeController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsStep.h"
#include "game/framework/Singleton.h"

#include <algorithm>

namespace game {

namespace {

constexpr float kFixedStepAtScale1 = 0.02f;

// One step from value toward target, never past it.
float StepToward(float value, float target, float step) {
    // Clamping to target makes the last step land on it exactly, which the callers' exact float
    // comparisons need in order to end. From 0.95 toward 1 with a step of 0.1, min(1, 1.05) gives
    // 1.
    if (value > target) return std::max(target, value - step);
    if (value < target) return std::min(target, value + step);
    return target;
}

// A change up from a standstill (time scale 0) would never move on scaled time alone.
float ChangeFrameTime() {
    const float scaled = engine::Time::deltaTime();
    return scaled > 0.0f ? scaled : engine::Time::unscaledDeltaTime();
}

}  // namespace

void TimeController::OnStart() {
    // The reference gives access to the registry slot itself, so the assignment below makes this
    // controller the one TimeControl finds. An earlier controller still in the slot is destroyed
    // first.
    engine::Ref<TimeController>& registered = InstanceOf<TimeController>();
    if (registered && registered.Get() != this) engine::Destroy(*registered);
    registered = this;
    workingCorouitines.clear();
    // The time scale belongs to the engine and may already differ from 1 when this controller
    // starts, so the effects pitch is brought in line with it.
    if (soundEffectMixerGroup) SetEffectsPitch(engine::Time::timeScale());
}

void TimeController::ApplyTimeScale(float scale, bool changeMixers) const {
    engine::Time::SetTimeScale(scale);
    // Scaling the step with time keeps the number of physics steps per real second constant. At
    // scale 0.5 the step is 0.01, and half a scaled second per real second still makes 50 steps.
    engine::PhysicsStep::SetFixedDeltaTime(kFixedStepAtScale1 * scale);
    if (changeMixers) SetEffectsPitch(scale);
}

void TimeController::SetEffectsPitch(float pitch) const {
    if (soundEffectMixerGroup && soundEffectMixerGroup->audioMixer)
        soundEffectMixerGroup->audioMixer->SetFloat("Pitch", pitch);
}

engine::Routine TimeController::ChangeTimeScale(float target, float speed, float delay,
                                                bool changeMixers) {
    while (working) co_await engine::EndOfFrame();
    // Claimed before the delay, so a change that is still waiting out its delay already counts as
    // working: it holds back queued changes and turns StartIfNotWorking requests away.
    working = true;
    if (delay > 0.0f) co_await engine::Wait(delay);
    while (engine::Time::timeScale() != target) {
        // The step is measured in scaled time, so a change slows down as the scale drops. With a
        // real frame of 0.02 s, scale 0.5 and speed 2, the scale moves by 0.02 instead of 0.04.
        ApplyTimeScale(StepToward(engine::Time::timeScale(), target, ChangeFrameTime() * speed),
                       changeMixers);
        co_await engine::EndOfFrame();
    }
    // When the scale equals target from the outset the loop is skipped, and this call still sets
    // the physics step and the pitch to match.
    ApplyTimeScale(target, changeMixers);
    lastWorkTime = engine::Time::realtimeSinceStartup();
    working = false;
}

void TimeController::StartChange(float target, float speed, float delay, bool changeMixers) {
    workingCorouitines.push_back(StartRoutine(ChangeTimeScale(target, speed, delay, changeMixers)));
}

void TimeController::StopAll() {
    working = false;
    // Covers the changes still waiting for their turn as well as the running one. Handles of
    // finished changes stay in the list until this call or OnStart clears it.
    for (engine::RoutineHandle handle : workingCorouitines) StopRoutine(handle);
    workingCorouitines.clear();
}

// Touches the effects pitch only. A change still running with changeMixers overwrites it on its
// next frame.
void TimeController::ResetMixers() {
    SetEffectsPitch(1.0f);
}

float TimeController::GetSoundPitchScale(bool useCurrent, float targetScale) {
    if (useCurrent) return engine::Time::timeScale();
    // Only a fixed target is remembered; following the time scale leaves the last one in place.
    lastMusicPitchTargetScale = targetScale;
    return targetScale;
}

void TimeController::SetMusicMixerToScale(float speed, bool useCurrent, float targetScale) {
    // Two moves running together would both write the same pitch, so the old one ends first.
    StopRoutine(lastMixerCo);
    lastMixerCo = StartRoutine(MusicPitch(speed, useCurrent, targetScale));
}

engine::Routine TimeController::MusicPitch(float speed, bool useCurrent, float targetScale) {
    if (!musicMixerGroup || !musicMixerGroup->audioMixer) co_return;
    engine::AudioMixer& mixer = *musicMixerGroup->audioMixer;
    for (;;) {
        // Asked again on each pass, so with useCurrent the pitch chases a time scale that is
        // itself changing. The move ends as soon as the two are equal.
        const float target = GetSoundPitchScale(useCurrent, targetScale);
        const float pitch = musicMixerGroup->pitch();
        if (pitch == target) break;
        mixer.SetFloat("Pitch",
                       StepToward(pitch, target, engine::Time::unscaledDeltaTime() * speed));
        co_await engine::EndOfFrame();
    }
    mixer.SetFloat("Pitch", GetSoundPitchScale(useCurrent, targetScale));
}

// TimeControl ---------------------------------------------------------------------------------

TimeController* TimeControl::instance() {
    return InstanceOf<TimeController>().Get();
}

TimeController* TimeControl::Admit(ControlType type) {
    TimeController* controller = instance();
    if (!controller) {
        engine::Log::Error("TimeControl: no TimeController in the scene");
        return nullptr;
    }
    // StopAll also clears working, so an Immediate request is always admitted. AddToQueue passes
    // both tests and does its waiting inside ChangeTimeScale.
    if (type == ControlType::Immediate) controller->StopAll();
    if (type == ControlType::StartIfNotWorking && controller->IsWorking()) return nullptr;
    return controller;
}

void TimeControl::SmoothChangeTimeScale(float timeScale, float speed, ControlType type,
                                        bool changeMixers, float delay) {
    if (TimeController* controller = Admit(type))
        controller->StartChange(timeScale, speed, delay, changeMixers);
}

void TimeControl::Normalize(float speed, ControlType type, bool changeMixers) {
    SmoothChangeTimeScale(1.0f, speed, type, changeMixers, 0.0f);
}

void TimeControl::SmoothChangeThenNormalize(float timeScale, float speed, ControlType type,
                                            bool changeMixers) {
    SmoothChangeThenNormalize(timeScale, speed, speed, type, changeMixers);
}

void TimeControl::SmoothChangeThenNormalize(float timeScale, float timeChangeSpeed,
                                            float normalizeSpeed, ControlType type,
                                            bool changeMixers) {
    SmoothChangeThenNormalize(timeScale, timeChangeSpeed, normalizeSpeed, 0.0f, type, changeMixers);
}

void TimeControl::SmoothChangeThenNormalize(float timeScale, float timeChangeSpeed,
                                            float normalizeSpeed, float waitTimeBeforeNormalize,
                                            ControlType type, bool changeMixers) {
    // Admit is asked once for the pair. A second Immediate request would stop the first change
    // just started.
    TimeController* controller = Admit(type);
    if (!controller) return;
    controller->StartChange(timeScale, timeChangeSpeed, 0.0f, changeMixers);
    // The delay counts in scaled seconds and begins once the first change is done. For timeScale
    // 0.2 and a wait of 2 it is 0.4, which lasts 2 real seconds at that scale. With timeScale 0
    // the delay is 0 and the return begins without a wait.
    controller->StartChange(1.0f, normalizeSpeed, timeScale * waitTimeBeforeNormalize,
                            changeMixers);
}

void TimeControl::SetImmediately(float timeScale, bool changeMixers) {
    TimeController* controller = instance();
    if (!controller) {
        // Works without a controller too, setting the scale and the physics step directly; the
        // mixers are then left alone.
        engine::Time::SetTimeScale(timeScale);
        engine::PhysicsStep::SetFixedDeltaTime(kFixedStepAtScale1 * timeScale);
        return;
    }
    controller->StopAll();
    controller->ApplyTimeScale(timeScale, changeMixers);
}

void TimeControl::ResetMixers() {
    if (TimeController* controller = instance()) controller->ResetMixers();
}

void TimeControl::SetMusicMixerPitchToScale(float speed, bool useCurrent, float targetScale) {
    if (TimeController* controller = instance())
        controller->SetMusicMixerToScale(speed, useCurrent, targetScale);
}

bool TimeControl::IsWorking() {
    TimeController* controller = instance();
    return controller && controller->IsWorking();
}

float TimeControl::LastWorkTime() {
    TimeController* controller = instance();
    return controller ? controller->LastWorkTime() : 0.0f;
}

float TimeControl::GetLastMusicMixerScale() {
    TimeController* controller = instance();
    return controller ? controller->GetLastMusicMixerPitchScale() : 1.0f;
}

}  // namespace game
