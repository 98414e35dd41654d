/*
 * Keeps animator parameters and runs the layers of a controller as state machines driven by time.
 * The parameter setters, Play, CrossFade and Advance begin with Bind, which rebuilds tables and
 * layers when another controller has been assigned, so that layers_ matches bound_ in the steps
 * that follow. A frame runs from AnimationSystem through Advance to AdvanceLayer, which moves the
 * clocks, fires events and then looks for a transition; the IK pass comes last. State changes go
 * through Enter, Exit, StartTransition and FinishTransition, which notify the state behaviours.
 * Receivers can call back into the animator, so the frame code compares the playing state or the
 * controller again after firing events.
 */
#include "engine/animation/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// GetCurrentStateName hands out a reference, so a layer without a state needs a string with a
// lasting address.
const std::string kNone;

std::string_view TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "";
}

// Advances the enabled animators once a frame, after the updates and routines.
class AnimationSystem {
public:
    AnimationSystem() {
        // The callback holds this, so the destructor has to remove the slot. Copying is deleted
        // because a copy would carry the same slot number and remove it a second time.
        slot_ = Player::Current().OnSlot(FrameSlot::Tweens, [this] { AdvanceAll(); });
    }
    ~AnimationSystem() { Player::Current().RemoveSlot(slot_); }
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    void Add(Animator& animator) { animators_.emplace_back(&animator); }
    void Remove(Animator& animator) {
        std::erase_if(animators_, [&](const Ref<Animator>& a) { return a.Get() == &animator; });
    }

private:
    void AdvanceAll() {
        // Refs that have become empty are dropped here, since Remove finds an entry by its pointer
        // and cannot match them.
        std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
        // Advancing can enable or disable animators, which changes animators_ through Add and
        // Remove, so the loop walks a copy. An animator added meanwhile waits for the next frame,
        // and a disabled one is skipped by the test in the loop.
        const std::vector<Ref<Animator>> round = animators_;
        const float dt = Time::deltaTime();
        for (const Ref<Animator>& animator : round)
            if (animator && animator->isActiveAndEnabled()) animator->Advance(dt);
    }

    std::vector<Ref<Animator>> animators_;
    int slot_ = 0;
};

AnimationSystem& System() {
    return Player::Current().Module<AnimationSystem>();
}

template <class T, class Table>
void Store(Table& table, std::string_view name, T value) {
    // The lookup works on the view, and a std::string is built for a new name only. An existing
    // value is overwritten in place, which keeps the addresses that Resolve has stored valid.
    auto it = table.find(name);
    if (it == table.end())
        table.emplace(std::string(name), value);
    else
        it->second = value;
}

template <class T, class Table>
T Read(const Table& table, std::string_view name) {
    // A name that was not stored reads as the zero value of T, for example 0 or false.
    auto it = table.find(name);
    return it == table.end() ? T{} : it->second;
}

// Whether the time line from (from, to] passes `at`, or one of its repeats when looping.
bool Passes(float from, float to, float at, bool loop, bool inclusiveFrom) {
    auto after = [&](float t) { return inclusiveFrom ? t >= from : t > from; };
    if (!loop) return after(at) && at <= to;
    // k is the last repeat of at that lies no later than to, so testing that one against from is
    // enough. From 1.8 to 2.3 with at 0.25, k is 2 and 2.25 lies in the stretch; with at 0.5, k is
    // 1 and 1.5 was passed earlier. A negative k means the first pass is still ahead.
    const float k = std::floor(to - at);
    return k >= 0.0f && after(at + k);
}

}  // namespace

// FNV-1a over the bytes of the name. The arithmetic is unsigned so that overflow wraps, and the
// cast to unsigned char keeps bytes above 127 from being sign-extended. The result is a signed
// number, so negative hashes are normal.
std::int32_t AnimatorStringToHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<std::int32_t>(hash);
}

bool AnimatorStateInfo::IsName(std::string_view nameOrPath) const {
    if (name.empty()) return false;
    if (nameOrPath == name) return true;
    // Accepts the form layer.state, such as Base.Run with layer Base and name Run. The length test
    // (4 + 1 + 3 = 8) comes first: it makes the index of the dot valid and keeps the prefix and
    // suffix from overlapping.
    return nameOrPath.size() == layer.size() + 1 + name.size() && nameOrPath.starts_with(layer) &&
           nameOrPath[layer.size()] == '.' && nameOrPath.ends_with(name);
}

const AnimatorParameter* AnimatorController::FindParameter(std::string_view parameter) const {
    for (const AnimatorParameter& p : parameters)
        if (p.name == parameter) return &p;
    return nullptr;
}

int AnimatorController::FindState(int layer, std::string_view state) const {
    // A layer out of range and an unknown state both give -1, so callers can test the two with one
    // comparison.
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
    const auto& states = layers[static_cast<std::size_t>(layer)].states;
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindStateByHash(int layer, std::int32_t hash) const {
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
    const auto& description = layers[static_cast<std::size_t>(layer)];
    for (std::size_t i = 0; i < description.states.size(); ++i) {
        const std::string& state = description.states[i].name;
        // The hash may come from the bare state name or from layer.state. The first state that
        // matches either one wins.
        if (AnimatorStringToHash(state) == hash ||
            AnimatorStringToHash(description.name + "." + state) == hash)
            return static_cast<int>(i);
    }
    return -1;
}

// Parameters ----------------------------------------------------------------------------------

bool Animator::Declares(std::string_view name, AnimatorParameterType type) const {
    // Without a controller there is no declaration to check against, so all names are accepted.
    // With one, the type must match as well: asking for a float under the name of a bool logs a
    // warning and fails.
    if (!runtimeAnimatorController) return true;
    const AnimatorParameter* parameter = runtimeAnimatorController->FindParameter(name);
    if (parameter && parameter->type == type) return true;
    Log::Warning("Animator on '{}' has no {} parameter '{}'", gameObject().name(), TypeName(type),
                 name);
    return false;
}

void Animator::SetFloat(std::string_view name, float value) {
    Bind();  // a value set before the animator is enabled stays
    if (Declares(name, AnimatorParameterType::Float)) Store(floats_, name, value);
}
float Animator::GetFloat(std::string_view name) const {
    return Declares(name, AnimatorParameterType::Float) ? Read<float>(floats_, name) : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
    Bind();  // a value set before the animator is enabled stays
    if (Declares(name, AnimatorParameterType::Int)) Store(integers_, name, value);
}
int Animator::GetInteger(std::string_view name) const {
    return Declares(name, AnimatorParameterType::Int) ? Read<int>(integers_, name) : 0;
}
void Animator::SetBool(std::string_view name, bool value) {
    Bind();  // a value set before the animator is enabled stays
    if (Declares(name, AnimatorParameterType::Bool)) Store(bools_, name, value);
}
bool Animator::GetBool(std::string_view name) const {
    return Declares(name, AnimatorParameterType::Bool) && Read<bool>(bools_, name);
}
void Animator::SetTrigger(std::string_view name) {
    Bind();  // a value set before the animator is enabled stays
    // Triggers are kept as a set of names, so setting one twice before it is consumed has the same
    // effect as setting it once.
    if (Declares(name, AnimatorParameterType::Trigger)) triggers_.emplace(name);
}
void Animator::ResetTrigger(std::string_view name) {
    Bind();  // a value set before the animator is enabled stays
    if (!Declares(name, AnimatorParameterType::Trigger)) return;
    if (auto it = triggers_.find(name); it != triggers_.end()) triggers_.erase(it);
}
bool Animator::IsTriggerSet(std::string_view name) const {
    // Does not go through Declares, so an undeclared name is simply not set and nothing is logged.
    // AnimationStates relies on this query when it polls its states' triggers during updates.
    return triggers_.find(name) != triggers_.end();
}

// Binding -------------------------------------------------------------------------------------

void Animator::OnEnable() {
    Bind();
    // Add does not look for duplicates, and an animator listed twice would advance twice a frame;
    // registered_ prevents that.
    if (!registered_) System().Add(*this);
    registered_ = true;
}

void Animator::OnDisable() {
    if (registered_) System().Remove(*this);
    registered_ = false;
}

// A new controller starts over: declared parameters at their defaults, every layer at its
// default state.
void Animator::Bind() {
    // With an unchanged controller this returns at once, which makes Bind cheap enough to open so
    // many methods. While both are null, the values set so far are kept; assigning a controller
    // later discards them.
    if (bound_ == runtimeAnimatorController) return;
    // Must be set before the layers are entered: the behaviours called there may use a setter or
    // Play, which bind again and would otherwise start the whole rebuild over.
    bound_ = runtimeAnimatorController;
    layers_.clear();
    floats_.clear();
    integers_.clear();
    bools_.clear();
    triggers_.clear();
    // These entries point into the tables just cleared and are keyed by conditions of the previous
    // controller, so they have to go together with them.
    resolved_.clear();
    if (!bound_) return;
    for (const AnimatorParameter& p : bound_->parameters) {
        switch (p.type) {
            case AnimatorParameterType::Float:
                floats_[p.name] = p.defaultValue;
                break;
            case AnimatorParameterType::Int:
                // Defaults are declared as floats. Rounding instead of truncating turns 2.6 into 3
                // and a value just below 2 into 2.
                integers_[p.name] = static_cast<int>(std::lround(p.defaultValue));
                break;
            case AnimatorParameterType::Bool:
                bools_[p.name] = p.defaultValue != 0.0f;
                break;
            // A trigger starts unset, whatever default is declared for it.
            case AnimatorParameterType::Trigger:
                break;
        }
    }
    layers_.resize(bound_->layers.size());
    for (std::size_t l = 0; l < layers_.size(); ++l) {
        const AnimatorLayerDescription& description = bound_->layers[l];
        for (const AnimatorStateDescription& state : description.states) {
            auto& behaviours = layers_[l].behaviours.emplace_back();
            // The controller is shared and constant, so it holds factories, and this animator
            // makes and owns its own behaviour instances. The outer index is the state, the same
            // index Enter and Exit use.
            for (const auto& make : state.behaviours) behaviours.push_back(make());
        }
    }
    // Runs after the loop above has finished, because entering one layer calls behaviours that may
    // play a state on another layer, whose behaviours must exist by then.
    for (std::size_t l = 0; l < layers_.size(); ++l) {
        const int layer = static_cast<int>(l);
        const AnimatorLayerDescription& description = bound_->layers[l];
        std::string_view first =
            l == 0 && !entryState.empty() ? std::string_view(entryState) : description.defaultState;
        // Without a configured name the layer starts in its first state, or in none (-1) if it has
        // no states. A configured name that is not found also leaves the layer without a state,
        // and a warning is logged instead of choosing a substitute.
        int state =
            first.empty() ? (description.states.empty() ? -1 : 0) : bound_->FindState(layer, first);
        if (state < 0 && !first.empty())
            Log::Warning("Animator on '{}' has no state '{}'", gameObject().name(), first);
        if (state >= 0) Enter(layer, state, 0.0f);
    }
}

const AnimatorStateDescription& Animator::Description(int layer, int state) const {
    return bound_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
}

AnimatorStateInfo Animator::Info(int layer, const Playing& playing) const {
    AnimatorStateInfo info;
    if (!bound_ || playing.state < 0) return info;
    // The time is not wrapped for looping states, so the normalized time counts whole rounds too:
    // a clip of 2 seconds at second 5 gives 2.5.
    const AnimatorStateDescription& d = Description(layer, playing.state);
    info.name = d.name;
    info.layer = bound_->layers[static_cast<std::size_t>(layer)].name;
    info.shortNameHash = AnimatorStringToHash(d.name);
    info.fullPathHash = AnimatorStringToHash(info.layer + "." + d.name);
    // A clip without length counts as played through.
    info.normalizedTime = d.length > 0.0f ? playing.time / d.length : 1.0f;
    info.length = d.length;
    info.speed = d.speed;
    info.loop = d.loop;
    return info;
}

// States --------------------------------------------------------------------------------------

int Animator::ResolveLayer(std::string_view state, int layer) const {
    if (!bound_) return -1;
    // A given layer is binding: if it lacks the state the result is -1, even when another layer
    // has it. A negative layer searches upwards from 0 and takes the first match.
    if (layer >= 0) return bound_->FindState(layer, state) >= 0 ? layer : -1;
    for (int l = 0; l < static_cast<int>(bound_->layers.size()); ++l)
        if (bound_->FindState(l, state) >= 0) return l;
    return -1;
}

void Animator::Enter(int layer, int state, float time) {
    Layer& l = layers_[static_cast<std::size_t>(layer)];
    // Stored before the behaviours are called, so that a behaviour asking for the current state
    // sees the new one. The last value marks the state as fresh, which makes events exactly at its
    // start time due in the next advance.
    l.current = {state, time, true};
    const AnimatorStateInfo info = Info(layer, l.current);
    for (const auto& behaviour : l.behaviours[static_cast<std::size_t>(state)])
        behaviour->StateEntered(*this, info, layer);
}

void Animator::Exit(int layer, const Playing& playing) {
    if (playing.state < 0) return;
    // The info is built from the playing record passed in, because callers may already have put
    // another state in the layer.
    const AnimatorStateInfo info = Info(layer, playing);
    for (const auto& behaviour : layers_[static_cast<std::size_t>(layer)]
                                     .behaviours[static_cast<std::size_t>(playing.state)])
        behaviour->StateExited(*this, info, layer);
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    Bind();
    if (!bound_) {
        // Without a controller just the name is recorded, for GetCurrentStateName. The default
        // layer -1 is stored as layer 0.
        freeStates_[std::max(layer, 0)] = std::string(state);
        return;
    }
    const int l = ResolveLayer(state, layer);
    if (l < 0) {
        Log::Warning("Animator on '{}' has no state '{}'", gameObject().name(), state);
        return;
    }
    const int index = bound_->FindState(l, state);
    Layer& target = layers_[static_cast<std::size_t>(l)];
    const Playing old = target.current;
    // A state being blended in has already received StateEntered from StartTransition, so it needs
    // its StateExited as well. Both records are copied and next is cleared first, so the exit
    // callbacks no longer find a transition under way.
    const Playing blending = target.next;
    target.next = {};
    Exit(l, blending);
    Exit(l, old);
    // kKeepTime is minus infinity and would spoil the multiplication, so it becomes 0. Other
    // values are fractions of the length: 0.5 of a 2 second state starts it at second 1.
    const float start = std::isinf(normalizedTime) ? 0.0f : normalizedTime;
    Enter(l, index, start * Description(l, index).length);
}

void Animator::Play(std::int32_t stateHash, int layer, float normalizedTime) {
    Bind();
    // A negative layer means layer 0 here; unlike the overload taking a name, this one does not
    // search the layers.
    const int l = std::max(layer, 0);
    // A hash cannot be turned back into a name without a controller, so that case ends in the
    // warning too.
    const int index = bound_ ? bound_->FindStateByHash(l, stateHash) : -1;
    if (index < 0) {
        Log::Warning("Animator on '{}' has no state with hash {}", gameObject().name(), stateHash);
        return;
    }
    Play(Description(l, index).name, l, normalizedTime);
}

void Animator::CrossFade(std::string_view state, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset) {
    Bind();
    if (!bound_) {
        // There is no state length to blend over without a controller, so the name is recorded as
        // in a plain Play.
        Play(state, layer);
        return;
    }
    const int l = ResolveLayer(state, layer);
    if (l < 0) {
        Log::Warning("Animator on '{}' has no state '{}'", gameObject().name(), state);
        return;
    }
    Layer& target = layers_[static_cast<std::size_t>(l)];
    // A blend still running is completed first, since a layer has room for one next state. Its
    // target becomes the current state, and the new duration is measured against that one.
    if (target.next.state >= 0) FinishTransition(l);
    const int index = bound_->FindState(l, state);
    // The duration is a fraction of the state being left: 0.25 of a 2 second state blends for 0.5
    // seconds. If the layer has no state this is 0, which makes StartTransition switch at once.
    const float from =
        target.current.state >= 0 ? Description(l, target.current.state).length : 0.0f;
    StartTransition(l, index, normalizedTransitionDuration * from, normalizedTimeOffset);
}

void Animator::StartTransition(int layer, int state, float seconds, float offset) {
    Layer& l = layers_[static_cast<std::size_t>(layer)];
    const float start = offset * Description(layer, state).length;
    // With nothing to blend from, or no time to do it in, the state is replaced directly and next
    // stays unused.
    if (l.current.state < 0 || seconds <= 0.0f) {
        const Playing old = l.current;
        Exit(layer, old);
        Enter(layer, state, start);
        return;
    }
    // From here until FinishTransition both states are running: the new one is entered now, the
    // old one is exited when the blend ends.
    l.next = {state, start, true};
    l.transitionElapsed = 0.0f;
    l.transitionLength = seconds;
    const AnimatorStateInfo info = Info(layer, l.next);
    for (const auto& behaviour : l.behaviours[static_cast<std::size_t>(state)])
        behaviour->StateEntered(*this, info, layer);
}

void Animator::FinishTransition(int layer) {
    Layer& l = layers_[static_cast<std::size_t>(layer)];
    const Playing old = l.current;
    // The whole record moves over, so the state goes on from the time it reached during the blend.
    // It is not entered again, because StartTransition has done that.
    l.current = l.next;
    l.next = {};
    Exit(layer, old);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return {};
    return Info(layer, layers_[static_cast<std::size_t>(layer)].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return {};
    return Info(layer, layers_[static_cast<std::size_t>(layer)].next);
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < static_cast<int>(layers_.size()) &&
           layers_[static_cast<std::size_t>(layer)].next.state >= 0;
}

const std::string& Animator::GetCurrentStateName(int layer) const {
    if (!bound_) {
        // A name recorded by Play takes precedence; before the first Play, layer 0 reports the
        // configured entry state.
        if (auto it = freeStates_.find(layer); it != freeStates_.end()) return it->second;
        return layer == 0 ? entryState : kNone;
    }
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return kNone;
    const Playing& playing = layers_[static_cast<std::size_t>(layer)].current;
    return playing.state < 0 ? kNone : Description(layer, playing.state).name;
}

int Animator::layerCount() const {
    return bound_ ? static_cast<int>(bound_->layers.size()) : 0;
}

int Animator::GetLayerIndex(std::string_view layerName) const {
    if (!bound_) return -1;
    for (std::size_t l = 0; l < bound_->layers.size(); ++l)
        if (bound_->layers[l].name == layerName) return static_cast<int>(l);
    return -1;
}

// The frame -----------------------------------------------------------------------------------

void Animator::Advance(float dt) {
    Bind();
    if (!bound_) return;
    // The copy also shares ownership, so the old controller and the descriptions referred to
    // during the frame stay alive if bound_ is replaced.
    const auto playing = bound_;  // a receiver may swap the controller mid-frame
    const float step = dt * speed;
    for (int l = 0; l < static_cast<int>(layers_.size()) && bound_ == playing; ++l)
        AdvanceLayer(l, step);
    if (bound_ == playing) RunIKPass();
}

void Animator::AdvanceLayer(int layer, float dt) {
    Layer& l = layers_[static_cast<std::size_t>(layer)];
    if (l.current.state < 0) return;
    const int playing = l.current.state;
    const AnimatorStateDescription& d = Description(layer, playing);
    const float from = l.current.time;
    // Saved and cleared before the events fire. If a receiver plays a state, Enter sets the flag
    // anew, and clearing it afterwards would lose the events at that state's start.
    const bool fresh = l.current.fresh;
    l.current.time += dt * d.speed;
    l.current.fresh = false;
    FireEvents(layer, Playing{playing, l.current.time, fresh}, from, l.current.time);
    if (l.current.state != playing) return;  // an event's receiver played another state

    // While blending, both states advance and fire events, but no transitions are tried, so a
    // blend is not interrupted from here.
    if (l.next.state >= 0) {
        const int blending = l.next.state;
        const float nextFrom = l.next.time;
        const bool nextFresh = l.next.fresh;
        l.next.time += dt * Description(layer, blending).speed;
        l.next.fresh = false;
        FireEvents(layer, Playing{blending, l.next.time, nextFresh}, nextFrom, l.next.time);
        if (l.next.state != blending) return;
        // The blend runs on the animator's time, without the speed of either state.
        l.transitionElapsed += dt;
        if (l.transitionElapsed >= l.transitionLength) FinishTransition(layer);
        return;
    }
    // Exit times are fractions of the length. For a state without length the divisor is 1, so its
    // exit times count in seconds.
    const float length = d.length > 0.0f ? d.length : 1.0f;
    const float fromNormalized = from / length;
    const float toNormalized = l.current.time / length;
    const auto& anyState = bound_->layers[static_cast<std::size_t>(layer)].anyStateTransitions;
    // Transitions from any state come first, and taking one ends the step: the current state has
    // changed, and the state's own transitions no longer apply.
    if (TryTransitions(layer, anyState, fromNormalized, toNormalized)) return;
    TryTransitions(layer, d.transitions, fromNormalized, toNormalized);
}

const Animator::ResolvedCondition& Animator::Resolve(const AnimatorCondition& condition) const {
    // Conditions live in the bound controller and keep their address, so the address serves as
    // key. A parameter that is not found is cached as well, and the search is not repeated for it.
    auto [it, added] = resolved_.try_emplace(&condition);
    if (!added) return it->second;
    ResolvedCondition& resolved = it->second;
    resolved.parameter = bound_->FindParameter(condition.parameter);
    if (!resolved.parameter) return resolved;
    auto valueIn = [&](const auto& table) -> const void* {
        auto found = table.find(condition.parameter);
        // Nodes of a std::map do not move when others are inserted, so this address holds until
        // Bind clears the tables.
        return found == table.end() ? nullptr : &found->second;
    };
    switch (resolved.parameter->type) {
        case AnimatorParameterType::Float:
            resolved.value = valueIn(floats_);
            break;
        case AnimatorParameterType::Int:
            resolved.value = valueIn(integers_);
            break;
        case AnimatorParameterType::Bool:
            resolved.value = valueIn(bools_);
            break;
        // Triggers have no value slot, just presence in a set, so the pointer stays null and Holds
        // asks IsTriggerSet.
        case AnimatorParameterType::Trigger:
            break;
    }
    return resolved;
}

bool Animator::Holds(const AnimatorTransition& transition) const {
    // All conditions must hold. An empty list holds too, which lets a transition depend on its
    // exit time alone.
    for (const AnimatorCondition& c : transition.conditions) {
        const ResolvedCondition& resolved = Resolve(c);
        const AnimatorParameter* p = resolved.parameter;
        if (!p) return false;
        // The pointer has lost its type, so T must be the element type of the table Resolve chose;
        // the switch below picks it by the same parameter type.
        auto read = [&]<class T>(T none) {
            return resolved.value ? *static_cast<const T*>(resolved.value) : none;
        };
        // Numbers, flags and triggers are brought to one float, so a single set of comparisons
        // serves them. Int values up to 16777216 convert exactly; beyond that, neighbouring values
        // can compare as equal.
        float value = 0.0f;
        switch (p->type) {
            case AnimatorParameterType::Float:
                value = read(0.0f);
                break;
            case AnimatorParameterType::Int:
                value = static_cast<float>(read(0));
                break;
            case AnimatorParameterType::Bool:
                value = read(false) ? 1.0f : 0.0f;
                break;
            case AnimatorParameterType::Trigger:
                value = IsTriggerSet(c.parameter) ? 1.0f : 0.0f;
        }
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                holds = value != 0.0f;
                break;
            case AnimatorConditionMode::IfNot:
                holds = value == 0.0f;
                break;
            case AnimatorConditionMode::Greater:
                holds = value > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = value < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                holds = value == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                holds = value != c.threshold;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

bool Animator::TryTransitions(int layer, const std::vector<AnimatorTransition>& transitions,
                              float fromNormalized, float toNormalized) {
    const bool loop =
        Description(layer, layers_[static_cast<std::size_t>(layer)].current.state).loop;
    // List order is priority: the first transition that is due and holds is taken, and later ones
    // are not examined.
    for (const AnimatorTransition& t : transitions) {
        if (!t.hasExitTime && t.conditions.empty()) continue;  // would fire every frame
        // In a looping state an exit time below 1 comes round in each cycle: 0.75 is passed
        // between 1.7 and 1.8, at 1.75. From 1 upwards it counts total rounds, so 2 is passed
        // once, for instance between 1.9 and 2.1. The conditions must hold in the very step that
        // passes it.
        if (t.hasExitTime &&
            !Passes(fromNormalized, toNormalized, t.exitTime, loop && t.exitTime < 1.0f, false))
            continue;
        if (!Holds(t)) continue;
        Take(layer, t);
        return true;
    }
    return false;
}

void Animator::Take(int layer, const AnimatorTransition& transition) {
    // Conditions on other parameter types find nothing in the set and are left alone. This happens
    // before the destination is looked up, so the triggers are consumed even if that state does
    // not exist.
    for (const AnimatorCondition& c : transition.conditions)
        if (auto it = triggers_.find(c.parameter); it != triggers_.end()) triggers_.erase(it);
    Layer& l = layers_[static_cast<std::size_t>(layer)];
    std::string_view destination = transition.destination;
    // Leaving through the exit starts the layer again: the current state's behaviours are told
    // first, then the default state, or the first state if no default is named, becomes the
    // destination.
    if (destination == kAnimatorExit) {
        for (const auto& behaviour : l.behaviours[static_cast<std::size_t>(l.current.state)])
            behaviour->StateMachineExited(*this, layer);
        const auto& description = bound_->layers[static_cast<std::size_t>(layer)];
        destination = description.defaultState.empty() && !description.states.empty()
                          ? std::string_view(description.states.front().name)
                          : std::string_view(description.defaultState);
    }
    const int state = bound_->FindState(layer, destination);
    if (state < 0) {
        Log::Warning("Animator on '{}' has no state '{}'", gameObject().name(), destination);
        return;
    }
    // As in CrossFade, the duration is a fraction of the state being left.
    const float from = Description(layer, l.current.state).length;
    StartTransition(layer, state, transition.duration * from, transition.offset);
}

// Events in the passed stretch of the state, in time order, on every enabled receiver.
void Animator::FireEvents(int layer, const Playing& playing, float from, float to) {
    const AnimatorStateDescription& d = Description(layer, playing.state);
    if (d.events.empty()) return;
    std::vector<std::pair<float, const AnimationEvent*>> due;
    const bool loop = d.loop && d.length > 0.0f;
    for (const AnimationEvent& event : d.events) {
        // A looping state's clock keeps growing, so its events are compared in rounds. A state
        // without length cannot be divided into rounds and is treated as not looping.
        if (loop) {
            const float from01 = from / d.length;
            const float to01 = to / d.length;
            const float at = event.time / d.length;
            // Starts at the first repeat not before from and adds one entry per round passed, so a
            // long step fires an event several times. With length 2, an event at 0.5 and a step
            // from 1.9 to 4.8, k runs over 1 and 2 and gives the times 2.5 and 4.5. The start
            // itself counts for a fresh state alone, otherwise an event on the border of two steps
            // would fire twice.
            for (float k = std::max(0.0f, std::ceil(from01 - at)); at + k <= to01; k += 1.0f)
                if (at + k > from01 || (playing.fresh && at + k >= from01))
                    due.emplace_back((at + k) * d.length, &event);
        } else if (Passes(from, to, event.time, false, playing.fresh)) {
            due.emplace_back(event.time, &event);
        }
    }
    // Events at the same time keep the order in which the state lists them.
    std::stable_sort(due.begin(), due.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const Layer& l = layers_[static_cast<std::size_t>(layer)];
    for (const auto& [time, event] : due) {
        std::vector<Ref<Component>> receivers;
        for (const auto& component : gameObject().components())
            if (dynamic_cast<IAnimationEventReceiver*>(component.get()))
                receivers.emplace_back(component.get());
        bool answered = false;
        const std::string functionName = event->functionName;
        const int intParameter = event->intParameter;
        for (const Ref<Component>& component : receivers)
            if (component && component->isActiveAndEnabled())
                answered = dynamic_cast<IAnimationEventReceiver*>(component.Get())
                               ->OnAnimationEvent(functionName, intParameter) ||
                           answered;
        if (!answered)
            Log::Warning("Animation event '{}' of state '{}' on '{}' has no receiver", functionName,
                         d.name, gameObject().name());
        // A receiver may have changed states. The remaining events are dropped unless this state
        // is still current or blending in; finishing its blend moves it from next to current and
        // does not stop it.
        if (l.current.state != playing.state && l.next.state != playing.state) return;
    }
}

// IK ------------------------------------------------------------------------------------------

void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight,
                               float clampWeight) {
    // The order matters: lookAtWeight reads index 0 and lookAtHeadWeight index 2. The values are
    // stored as given, while the goal weights below are clamped.
    lookAtWeights_ = {weight, bodyWeight, headWeight, eyesWeight, clampWeight};
}

void Animator::SetIKPosition(AvatarIKGoal goal, const glm::vec3& position) {
    Goal(goal).position = position;
}
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
    // Kept within 0 to 1, so 1.4 is stored as 1 and a negative weight as 0.
    Goal(goal).positionWeight = std::clamp(weight, 0.0f, 1.0f);
}
void Animator::SetIKRotation(AvatarIKGoal goal, const glm::quat& rotation) {
    Goal(goal).rotation = rotation;
}
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
    Goal(goal).rotationWeight = std::clamp(weight, 0.0f, 1.0f);
}

void Animator::RunIKPass() {
    for (int l = 0; l < static_cast<int>(layers_.size()); ++l) {
        // Layers without the IK pass are skipped, and receivers get the index of the layer they
        // are asked for. Goals are not reset between passes, so what a receiver set stays until it
        // is set again.
        if (!bound_->layers[static_cast<std::size_t>(l)].ikPass) continue;
        // Collected anew for each such layer, so components added during an earlier layer's calls
        // take part in the next one.
        std::vector<Ref<Component>> receivers;
        for (const auto& component : gameObject().components())
            if (dynamic_cast<IAnimatorIKReceiver*>(component.get()))
                receivers.emplace_back(component.get());
        for (const Ref<Component>& component : receivers)
            if (component && component->isActiveAndEnabled())
                dynamic_cast<IAnimatorIKReceiver*>(component.Get())->OnAnimatorIK(l);
    }
}

}  // namespace engine
