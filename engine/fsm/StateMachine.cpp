/*
 * Stores states and transitions as vector entries that refer to each other by index, so names are
 * looked up while the machine is being set up and not on each step. Init enters the first state,
 * and OnLogic then drives everything: it tests the transitions that leave the active state,
 * switches through Enter, and runs the logic of whichever state is active afterwards. States must
 * be added before a transition or the start state can name them.
 */
#include "engine/fsm/StateMachine.h"

#include <stdexcept>

namespace engine {

int StateMachine::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

void StateMachine::AddState(std::string name, State state) {
    if (IndexOf(name) >= 0)
        throw std::invalid_argument("state machine: state '" + name + "' added twice");
    states_.push_back({std::move(name), std::move(state)});
}

void StateMachine::AddTransition(std::string_view from, std::string_view to,
                                 std::function<bool()> condition) {
    const int source = IndexOf(from);
    const int target = IndexOf(to);
    if (source < 0 || target < 0)
        throw std::invalid_argument("state machine: transition '" + std::string(from) + "' -> '" +
                                    std::string(to) + "' names a state not added");
    transitions_.push_back({source, target, std::move(condition)});
}

void StateMachine::SetStartState(std::string_view name) {
    start_ = IndexOf(name);
    if (start_ < 0)
        throw std::invalid_argument("state machine: no start state '" + std::string(name) + "'");
}

void StateMachine::Init() {
    if (states_.empty()) throw std::logic_error("state machine: no state to start in");
    Enter(start_ >= 0 ? start_ : 0);
}

void StateMachine::Enter(int index) {
    active_ = index;
    // Cleared before onEnter runs, so a StateCanExit call made inside that action is kept and not
    // wiped.
    mayExit_ = false;
    const State& state = states_[static_cast<std::size_t>(index)].state;
    if (state.onEnter) state.onEnter();
}

void StateMachine::OnLogic() {
    if (active_ < 0) return;
    const State& current = states_[static_cast<std::size_t>(active_)].state;
    if (!current.needsExitTime || mayExit_)
        for (const Transition& transition : transitions_) {
            // Transitions of all states share one list, so those leaving other states are passed
            // over without testing their conditions.
            if (transition.from != active_) continue;
            if (transition.condition && !transition.condition()) continue;
            if (current.onExit) current.onExit();
            Enter(transition.to);
            // At most one change per step: with A -> B and B -> C both passing, this step ends in
            // B and C is reached on the next.
            break;
        }
    // Looked up again because Enter may have changed active_; a newly entered state gets its first
    // logic run in the same step.
    const State& now = states_[static_cast<std::size_t>(active_)].state;
    if (now.onLogic) now.onLogic();
}

void StateMachine::StateCanExit() {
    mayExit_ = true;
}

std::string_view StateMachine::ActiveStateName() const {
    if (active_ < 0) return {};
    return states_[static_cast<std::size_t>(active_)].name;
}

}  // namespace engine
