/*
 * Runs a set of one-shot states: a trigger set on the Animator of the same object, or a direct
 * Play, picks a state and restarts its clock. OnUpdate moves the clock on and hands the passed
 * stretch to Fire, which collects the due events before it calls their receivers. A receiver may
 * call Play in turn, and both Fire and OnUpdate notice this by comparing current_ with the value
 * they saw before the calls.
 */
#include "engine/animation/AnimationStates.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {
namespace {

// currentState returns a reference, so rest needs a string that outlives the call.
const std::string kAtRest;

}  // namespace

const std::string& AnimationStates::currentState() const {
    return current_ < 0 ? kAtRest : states[static_cast<std::size_t>(current_)].name;
}

void AnimationStates::Play(std::string_view name) {
    auto found = std::find_if(states.begin(), states.end(),
                              [&](const AnimationState& s) { return s.name == name; });
    if (found == states.end()) {
        Log::Warning("Animation state '{}' not found on '{}'", name, gameObject().name());
        return;
    }
    current_ = static_cast<int>(found - states.begin());
    time_ = 0.0f;
    // The stretch (-1, 0] covers events at time 0, which the next OnUpdate would leave out because
    // its stretch begins after 0.
    Fire(*found, -1.0f, 0.0f);
}

void AnimationStates::OnUpdate() {
    if (Animator* animator = GetComponent<Animator>()) {
        for (const AnimationState& state : states) {
            if (state.trigger.empty() || !animator->IsTriggerSet(state.trigger)) continue;
            animator->ResetTrigger(state.trigger);
            Play(state.name);
            return;  // the entered state runs from the next frame
        }
    }
    if (current_ < 0) return;
    const AnimationState& state = states[static_cast<std::size_t>(current_)];
    const float from = time_;
    time_ += Time::deltaTime();
    const int playing = current_;
    Fire(state, from, time_);
    // If a receiver started another state, time_ already belongs to that one, so the old length
    // must not end it.
    if (current_ == playing && time_ >= state.length) current_ = -1;
}

// Events in (from, to]; a receiver may start another state, which ends this round.
void AnimationStates::Fire(const AnimationState& state, float from, float to) {
    // The events are copied so that delivery does not depend on the states list staying as it is
    // while receivers run.
    std::vector<AnimationEvent> due;
    for (const AnimationEvent& event : state.events)
        if (event.time > from && event.time <= to) due.push_back(event);
    std::stable_sort(due.begin(), due.end(), [](const AnimationEvent& a, const AnimationEvent& b) {
        return a.time < b.time;
    });
    if (due.empty()) return;
    const std::string stateName = state.name;
    const int playing = current_;
    for (const AnimationEvent& event : due) {
        std::vector<Ref<Component>> receivers;
        for (const auto& component : gameObject().components())
            if (dynamic_cast<IAnimationEventReceiver*>(component.get()))
                receivers.emplace_back(component.get());
        bool answered = false;
        // The call stands to the left of the ||, so an earlier answer does not keep the remaining
        // receivers from being called.
        for (const Ref<Component>& component : receivers)
            if (component && component->isActiveAndEnabled())
                answered = dynamic_cast<IAnimationEventReceiver*>(component.Get())
                               ->OnAnimationEvent(event.functionName) ||
                           answered;
        if (!answered)
            Log::Warning("Animation event '{}' of state '{}' on '{}' has no receiver",
                         event.functionName, stateName, gameObject().name());
        if (current_ != playing) return;
    }
}

}  // namespace engine
