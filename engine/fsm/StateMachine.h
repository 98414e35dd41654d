#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A flat state machine: named states with enter, logic and exit actions, and transitions
// between them that are tested every logic step in the order they were added.
//
// A state that needs an exit time is left only once it has said it may be (StateCanExit). The
// signal is latched: given before a transition is tested (even inside the state's own enter
// action), it still counts, and it is cleared when the next state is entered. A transition
// out of such a state tests its condition only after the signal, so a condition with side
// effects runs only when the transition can happen.
class StateMachine {
public:
    struct State {
        std::function<void()> onEnter;
        std::function<void()> onLogic;
        std::function<void()> onExit;
        bool needsExitTime = false;
    };

    // Names are unique; adding a name twice throws std::invalid_argument.
    void AddState(std::string name, State state);
    // From and to must name states already added (std::invalid_argument otherwise); no condition
    // always passes.
    void AddTransition(std::string_view from, std::string_view to,
                       std::function<bool()> condition = {});
    void SetStartState(std::string_view name);
    // Enters the start state (the first state added when none was set). Throws std::logic_error
    // when there is no state.
    void Init();
    // One step: the first transition of the active state that may fire changes the state; then
    // the active state's logic runs. Does nothing before Init.
    void OnLogic();
    // The active state may be left from now on.
    void StateCanExit();

    bool IsRunning() const { return active_ >= 0; }
    // Empty before Init.
    std::string_view ActiveStateName() const;

private:
    struct Node {
        std::string name;
        State state;
    };
    struct Transition {
        int from;
        int to;
        std::function<bool()> condition;
    };

    int IndexOf(std::string_view name) const;
    void Enter(int index);

    std::vector<Node> states_;
    std::vector<Transition> transitions_;
    int start_ = -1;
    int active_ = -1;
    bool mayExit_ = false;
};

}  // namespace engine
