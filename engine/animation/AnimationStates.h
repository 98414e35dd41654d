#pragma once

#include "engine/core/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A moment of an animation state that calls a method by name on the animated object.
struct AnimationEvent {
    float time = 0.0f;  // seconds into the state
    std::string functionName;
};

// A clip that plays once when its trigger is set on the animator, then goes back to rest.
struct AnimationState {
    std::string name;
    std::string trigger;
    float length = 1.0f;  // seconds
    std::vector<AnimationEvent> events;
};

// Components on an animated object answer its animation events through this. It returns whether
// it has a method of that name.
class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual bool OnAnimationEvent(std::string_view functionName) = 0;
};

// The one-shot states of the Animator on the same object. Every frame a state whose trigger is
// set consumes it and starts over; the playing state advances on scaled time and fires each event
// whose time it passes, in time order, on every enabled receiver of the object. An event nobody
// answers is logged.
class AnimationStates : public Component {
public:
    // Scene values
    std::vector<AnimationState> states;

    // The playing state's name; empty at rest.
    const std::string& currentState() const;
    float stateTime() const { return time_; }
    void Play(std::string_view name);

protected:
    void OnUpdate() override;

private:
    void Fire(const AnimationState& state, float from, float to);

    int current_ = -1;
    float time_ = 0.0f;
};

}  // namespace engine
