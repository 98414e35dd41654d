#pragma once

#include "engine/core/Ref.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Animator;

// The id of a name in an animator (a state, "Layer.State" path or parameter), stable across runs.
std::int32_t AnimatorStringToHash(std::string_view name);

// A moment of an animation state that calls a method by name on the animated object.
struct AnimationEvent {
    float time = 0.0f;  // seconds into the state
    std::string functionName;
    int intParameter = 0;  // the argument of a method that takes an int
};

// Components on an animated object answer its animation events through this. It returns whether
// it has a method of that name.
class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual bool OnAnimationEvent(std::string_view functionName) = 0;
    // The event with its int argument; a receiver whose method takes none ignores it.
    virtual bool OnAnimationEvent(std::string_view functionName, int /*intParameter*/) {
        return OnAnimationEvent(functionName);
    }
};

// Components on an animated object set its IK goals here, once per frame for every layer whose
// IK pass is on, after the states have advanced.
class IAnimatorIKReceiver {
public:
    virtual ~IAnimatorIKReceiver() = default;
    virtual void OnAnimatorIK(int layerIndex) = 0;
};

// What a layer plays, as code reads it.
struct AnimatorStateInfo {
    std::string name;  // empty when the layer plays nothing
    std::string layer;
    std::int32_t fullPathHash = 0;
    std::int32_t shortNameHash = 0;
    float normalizedTime = 0.0f;  // 1 per run through the clip; grows past 1
    float length = 0.0f;          // seconds
    float speed = 1.0f;
    bool loop = false;

    // By the state's name or its "Layer.State" path.
    bool IsName(std::string_view nameOrPath) const;
};

// A behaviour attached to a state. The animator owns one instance per state and animator.
class StateMachineBehaviour : public Trackable {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void StateEntered(Animator&, const AnimatorStateInfo&, int /*layer*/) {}
    virtual void StateExited(Animator&, const AnimatorStateInfo&, int /*layer*/) {}
    // The layer's state machine was left through its exit.
    virtual void StateMachineExited(Animator&, int /*layer*/) {}
};

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0.0f;  // floats, ints (rounded) and bools (non-zero)
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

// If and IfNot test a bool or trigger; the others compare a float or int with the threshold.
struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
};

// The name a transition goes to in order to leave the layer's state machine (and re-enter it at
// its default state).
inline constexpr std::string_view kAnimatorExit = "Exit";

struct AnimatorTransition {
    std::string destination;
    std::vector<AnimatorCondition> conditions;  // all must hold; triggers used are consumed
    bool hasExitTime = false;
    float exitTime = 1.0f;  // normalized time of the source at which it may leave
    float duration = 0.1f;  // normalized to the source state's length
    float offset = 0.0f;    // normalized start time in the destination
};

struct AnimatorStateDescription {
    std::string name;
    float length = 1.0f;  // seconds
    bool loop = false;
    float speed = 1.0f;
    std::vector<AnimatorTransition> transitions;
    std::vector<AnimationEvent> events;
    std::vector<std::function<std::unique_ptr<StateMachineBehaviour>()>> behaviours;
};

struct AnimatorLayerDescription {
    std::string name = "Base Layer";
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorStateDescription> states;
    std::vector<AnimatorTransition> anyStateTransitions;  // tested before the state's own
    bool ikPass = false;
};

// A state machine that content declares: the parameters and the layers with their states.
struct AnimatorController {
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayerDescription> layers;

    const AnimatorParameter* FindParameter(std::string_view parameter) const;
    // The state's index in the layer, or -1.
    int FindState(int layer, std::string_view state) const;
    int FindStateByHash(int layer, std::int32_t hash) const;
};

}  // namespace engine
