#pragma once

#include "engine/core/ListenerList.h"
#include "game/framework/Easings.h"
#include "game/framework/ScriptBase.h"

#include <cstdint>
#include <functional>

namespace game {

class TapTiming;

using FloatEvent = engine::ListenerList<float>;
using TapTimingEvent = engine::ListenerList<TapTiming*>;

// A timing bar's value between 0 and 1 that moves by itself (back and forth, or up a step on
// every tap) until the player stops it; where it comes to rest is the decision. It draws nothing:
// bars listen to its value events.
class TapTiming : public ScriptBase {
public:
    enum class TapType : std::int32_t {
        SingleTap = 0,
        HoldAndRelease = 1,
        RepetitiveTap = 2,
        Slider = 3,
        DoubleSlider = 4,
        Custom = 5,
    };
    enum class LoopType : std::int32_t { OneShot = 0, Yoyo = 1, Startover = 2 };

    // Scene values
    TapType tapType = TapType::SingleTap;
    LoopType loopType = LoopType::Yoyo;
    Easing easingType = Easing::InOutSine;
    float lapDuration = 1.0f;       // one automatic sweep from 0 to 1 or back
    float movementDuration = 1.0f;  // the lap when a hold-and-release touch restarts the sweep
    float movePercent = 0.12f;      // share of the way left to 1 that one repetitive tap adds
    float decreaseSpeed = 0.1f;     // fall rate of the repetitive mode
    float stopTime = 0.5f;          // base of the repetitive mode's automatic stop
    float stopDuration = 0.1f;      // how long the bar takes to come to rest
    bool customInput = false;       // never subscribes to touches itself
    bool autoActivateInput = false;

    TapTimingEvent onInitialize;
    FloatEvent onDecisionComplete;
    FloatEvent customDecisionComplete;
    FloatEvent onStartEvent;
    FloatEvent onUpdateEvent;
    FloatEvent onMoveBeginEvent;
    FloatEvent onMoveUpdateEvent;
    FloatEvent onMoveEndEvent;
    FloatEvent onDecrease;
    FloatEvent onStartOver;

    float currentValue = 0.0f;
    float dynamicSpeed = 0.0f;  // sweeps per second of the running sweep; the stop brakes it
    bool isWaitingInput = false;

    void ActivateInput();
    // Removes every registration of the touch handlers, however many activations made them.
    void DeactivateInput();
    void Startover();
    // Custom type only: the caller feeds the value.
    void CustomValueSet(float value);
    void MovementStart(float lapDuration, std::function<void()> onStart, float startFrom);
    void MoveForward(float amount, float speed, std::function<void()> onComplete);
    // amount is negative to move down.
    void MoveBackward(float amount, float speed, std::function<void()> onComplete);
    // Brakes the bar to rest and then decides; nothing but the input switch-off on an inactive
    // object.
    void Stop(float stopSpeed, std::function<void()> onStop);
    void TouchEndCustomCall() { OnTouchEnd(); }
    void AddCustomDecisionCompleteEvent(std::function<void(float)> listener) {
        customDecisionComplete.AddListener(std::move(listener));
    }
    void SetCustomDecisionCompleteEvent(const FloatEvent& list) { customDecisionComplete = list; }
    static float DurationToSpeed(float duration) { return 1.0f / duration; }
    // The development view's marker: a red sphere at the value along the x axis.
    void OnDrawGizmos() const;

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    void OnTouchBegin();
    void OnTouchHold() {}
    void OnTouchEnd();
    void StopRunning();
    void StartSweep(float target, float speed, std::function<void()> onComplete);
    void StartAutomaticSweep();
    void AutomaticReturn();
    void StartFall();
    engine::Routine Sweep(float target, float speed, std::function<void()> onComplete);
    engine::Routine Fall();
    engine::Routine StopBar(float stopSpeed, std::function<void()> onStop);
    engine::Routine AutomaticStopAfter(float seconds);

    engine::RoutineHandle running_;
    engine::RoutineHandle automaticStop_;
};

}  // namespace game
