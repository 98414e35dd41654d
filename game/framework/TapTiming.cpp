/*
 * Sweeps a bar value towards 0 or 1 with per-frame routines, which touches start, step or stop
 * depending on the tap type. running_ holds the current sweep or fall. dynamicSpeed links the
 * routines: a sweep sets it and then reads it each frame, while StopBar lowers it to 0 alongside
 * and reports the value reached as the decision.
 */
#include "game/framework/TapTiming.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Haptics.h"
#include "engine/rendering/DebugDraw.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace game {

namespace {

// t moved on by one frame at speed, up to 1. A frame of no time moves nothing, even at an
// infinite speed (a lap of 0 s).
float Advance(float t, float speed) {
    const float dt = engine::Time::deltaTime();
    if (dt <= 0.0f) return t;
    return std::min(t + dt * speed, 1.0f);
}

}  // namespace

void TapTiming::OnEnable() {
    if (tapType == TapType::Custom && autoActivateInput) ActivateInput();
    if (tapType == TapType::SingleTap) {
        if (autoActivateInput) ActivateInput();
        StopRunning();
        currentValue = 0.0f;
        onStartEvent.Invoke(0.0f);
        StartAutomaticSweep();
    }
    onInitialize.Invoke(this);
}

void TapTiming::OnUpdate() {
    onUpdateEvent.Invoke(currentValue);
}

void TapTiming::OnDrawGizmos() const {
    engine::DebugDraw::DrawSphere({currentValue, 0.0f, 0.0f}, 0.1f, {1.0f, 0.0f, 0.0f, 1.0f});
}

void TapTiming::ActivateInput() {
    if (customInput) return;
    AddEvent<&TapTiming::OnTouchBegin>(EventName::TouchBegin);
    AddEvent<&TapTiming::OnTouchHold>(EventName::TouchHold);
    AddEvent<&TapTiming::OnTouchEnd>(EventName::TouchEnd);
}

void TapTiming::DeactivateInput() {
    if (customInput) return;
    const Handler handlers[] = {Handler::Of<&TapTiming::OnTouchBegin>(this),
                                Handler::Of<&TapTiming::OnTouchHold>(this),
                                Handler::Of<&TapTiming::OnTouchEnd>(this)};
    const EventName names[] = {EventName::TouchBegin, EventName::TouchHold, EventName::TouchEnd};
    for (int i = 0; i < 3; ++i) {
        const EventRegistry record{names[i], handlers[i]};
        // The removal repeats until the list holds no such record, so repeated activations are
        // undone too.
        do {
            RemoveEvent(names[i], handlers[i]);
        } while (std::ranges::find(eventList(), record) != eventList().end());
    }
}

void TapTiming::Startover() {
    DeactivateInput();
    currentValue = 0.0f;
    onStartOver.Invoke(0.0f);
    ActivateInput();
    isWaitingInput = true;
}

void TapTiming::CustomValueSet(float value) {
    if (tapType != TapType::Custom) return;
    currentValue = value;
    onMoveUpdateEvent.Invoke(value);
}

void TapTiming::MovementStart(float lap, std::function<void()> /*onStart*/, float startFrom) {
    StopRunning();
    currentValue = startFrom;
    lapDuration = lap;
    onStartEvent.Invoke(startFrom);
    StartAutomaticSweep();
}

// speed counts sweeps per second whatever the distance: at 5, a small step takes 0.2 s just as a
// large one does.
void TapTiming::MoveForward(float amount, float speed, std::function<void()> onComplete) {
    StopRunning();
    StartSweep(std::min(currentValue + amount, 1.0f), speed, std::move(onComplete));
    engine::Haptics::Play(engine::HapticPattern::SoftImpact);
}

// The amount is added here too, so a step down is a negative amount: from 0.6, -0.2 leads to 0.4.
void TapTiming::MoveBackward(float amount, float speed, std::function<void()> onComplete) {
    StopRunning();
    StartSweep(std::max(currentValue + amount, 0.0f), speed, std::move(onComplete));
}

void TapTiming::Stop(float stopSpeed, std::function<void()> onStop) {
    // Unless customInput is set, touches are cut off first so that none restarts the bar while it
    // slows down. On an inactive object it ends there and no decision is reported.
    DeactivateInput();
    if (!gameObject().activeInHierarchy()) return;
    StartRoutine(StopBar(stopSpeed, std::move(onStop)));
}

void TapTiming::OnTouchBegin() {
    if (tapType == TapType::RepetitiveTap) {
        const float v = currentValue;
        // Each step covers a share of what is left: at 0.5 with a movePercent of 0.2 the target is
        // 0.6.
        MoveForward((1.0f - v) * movePercent, 5.0f, [this] { StartFall(); });
        StopRoutine(automaticStop_);
        // Each tap restarts the timer, from stopTime on an empty bar down to 30% of it on a full
        // one. At 0.5 with a stopTime of 2 it is 0.7 + 0.6 = 1.3 s.
        automaticStop_ =
            StartRoutine(AutomaticStopAfter((1.0f - v) * stopTime * 0.7f + stopTime * 0.3f));
        return;
    }
    if (tapType == TapType::HoldAndRelease) {
        StopRunning();
        currentValue = 0.0f;
        lapDuration = movementDuration;
        onStartEvent.Invoke(0.0f);
        StartAutomaticSweep();
    }
}

void TapTiming::OnTouchEnd() {
    if (tapType == TapType::SingleTap || tapType == TapType::HoldAndRelease ||
        tapType == TapType::Custom)
        Stop(1.0f / stopDuration, nullptr);
}

void TapTiming::StopRunning() {
    StopRoutine(running_);
    running_ = {};
}

void TapTiming::StartSweep(float target, float speed, std::function<void()> onComplete) {
    running_ = StartRoutine(Sweep(target, speed, std::move(onComplete)));
}

void TapTiming::StartAutomaticSweep() {
    StartSweep(1.0f, 1.0f / lapDuration, [this] { AutomaticReturn(); });
}

// Decides what follows a sweep to 1: a one-shot hold stays there, a startover hold jumps to 0 and
// rises again, and the other cases sweep back to 0 and up again until stopped.
void TapTiming::AutomaticReturn() {
    if (tapType == TapType::HoldAndRelease && loopType == LoopType::OneShot) return;
    if (tapType == TapType::HoldAndRelease && loopType == LoopType::Startover) {
        currentValue = 0.0f;
        StartAutomaticSweep();
        return;
    }
    StartSweep(0.0f, 1.0f / lapDuration, [this] { StartAutomaticSweep(); });
}

void TapTiming::StartFall() {
    // Called as the step's sweep ends, which then finishes on its own.
    running_ = StartRoutine(Fall());
}

engine::Routine TapTiming::Sweep(float target, float speed, std::function<void()> onComplete) {
    onMoveBeginEvent.Invoke(currentValue);
    const float begin = currentValue;
    float t = 0.0f;
    const bool forward = currentValue <= target;
    dynamicSpeed = speed;
    while (forward ? currentValue < target : currentValue > target) {
        co_await engine::EndOfFrame();
        // t is the share of time and e the eased share of the distance: from 0.2 to 0.6, an e of
        // 0.5 gives 0.4. Reading dynamicSpeed anew each frame is what lets StopBar slow a sweep
        // under way.
        t = Advance(t, dynamicSpeed);
        const float e = std::clamp(Easings::Ease(t, easingType), 0.0f, 1.0f);
        currentValue = begin + (target - begin) * e;
        onMoveUpdateEvent.Invoke(currentValue);
    }
    currentValue = target;
    if (onComplete) onComplete();
    onMoveEndEvent.Invoke(currentValue);
}

engine::Routine TapTiming::Fall() {
    while (dynamicSpeed > 0.0f && currentValue >= 0.0f) {
        // The fall is slower near the top: at 0.5 with a decreaseSpeed of 1, a frame of 0.1 s
        // leads to 0.45, and at exactly 1 nothing falls. At 0 the loop keeps running until
        // dynamicSpeed is 0 or the routine is stopped.
        currentValue = std::max(
            currentValue - engine::Time::deltaTime() * decreaseSpeed * (1.0f - currentValue), 0.0f);
        onDecrease.Invoke(currentValue);
        co_await engine::EndOfFrame();
    }
}

engine::Routine TapTiming::StopBar(float stopSpeed, std::function<void()> onStop) {
    const float s0 = dynamicSpeed;
    float t = 0.0f;
    while (dynamicSpeed > 0.0f) {
        t = Advance(t, stopSpeed);
        // The speed drops along a quarter sine wave: halfway through, 1 - 0.71 = 0.29 of it is
        // left, and it reaches 0 after 1 / stopSpeed seconds.
        dynamicSpeed =
            s0 * (1.0f - std::clamp(std::sin(t * std::numbers::pi_v<float> / 2.0f), 0.0f, 1.0f));
        co_await engine::EndOfFrame();
    }
    isWaitingInput = false;
    if (onStop) onStop();
    onDecisionComplete.Invoke(currentValue);
    customDecisionComplete.Invoke(currentValue);
    customDecisionComplete.RemoveAllListeners();
    InvokeEvent(EventName::TapTimingDecisionComplete, currentValue);
    // A sweep slowed to speed 0 would wait frame after frame without reaching its target, so it is
    // ended here.
    StopRunning();
    engine::Haptics::Play(engine::HapticPattern::HeavyImpact);
}

engine::Routine TapTiming::AutomaticStopAfter(float seconds) {
    co_await engine::Wait(seconds);
    Stop(1.0f / stopDuration, nullptr);
}

}  // namespace game
