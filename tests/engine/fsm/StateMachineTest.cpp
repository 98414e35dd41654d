/*
 * Drives a state machine by hand and checks which states and transitions run, and in what order.
 * States are added first, since transitions and the start state refer to them by name; Init then
 * enters the start state and each OnLogic is one step. Most tests compare either a journal written
 * by the state actions or the active state's name. The rest cover the exit signal of states that
 * need exit time, and the exceptions for a wrongly built table.
 */
#include "engine/fsm/StateMachine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::StateMachine;

// A machine whose states write what they do into a journal.
struct Journaled {
    StateMachine machine;
    std::vector<std::string> journal;

    // The actions keep a pointer to this object, so it must stay in place while its machine runs;
    // the name is copied into them.
    StateMachine::State Logged(const std::string& name, bool needsExitTime = false) {
        return {.onEnter = [this, name] { journal.push_back("enter " + name); },
                .onLogic = [this, name] { journal.push_back("logic " + name); },
                .onExit = [this, name] { journal.push_back("exit " + name); },
                .needsExitTime = needsExitTime};
    }
};

TEST(StateMachine, EntersTheStartStateAndRunsItsLogicEveryStep) {
    Journaled j;
    j.machine.AddState("a", j.Logged("a"));
    j.machine.AddState("b", j.Logged("b"));
    // "b" is not the first state added, so entering it shows that the explicit choice wins over
    // the default.
    j.machine.SetStartState("b");
    j.machine.OnLogic();  // before Init nothing runs
    EXPECT_FALSE(j.machine.IsRunning());
    j.machine.Init();
    j.machine.OnLogic();
    j.machine.OnLogic();
    EXPECT_EQ(j.machine.ActiveStateName(), "b");
    EXPECT_EQ(j.journal, (std::vector<std::string>{"enter b", "logic b", "logic b"}));
}

TEST(StateMachine, TestsTransitionsInTheOrderAddedAndTakesOnlyTheFirstThatPasses) {
    Journaled j;
    for (const char* name : {"a", "b", "c"}) j.machine.AddState(name, j.Logged(name));
    int tested = 0;
    // The comma counts the test and then gives the result, so the counter shows how many
    // conditions were evaluated.
    j.machine.AddTransition("a", "b", [&] { return ++tested, false; });
    j.machine.AddTransition("a", "c", [&] { return ++tested, true; });
    j.machine.AddTransition("a", "b", [&] { return ++tested, true; });
    j.machine.Init();
    // Init has already written "enter a"; clearing leaves only what the step itself does.
    j.journal.clear();
    j.machine.OnLogic();
    // The first condition fails and the second passes, so the third, which would also pass, is not
    // reached.
    EXPECT_EQ(tested, 2);
    EXPECT_EQ(j.machine.ActiveStateName(), "c");
    // One transition a step: the new state's logic runs in the same step.
    EXPECT_EQ(j.journal, (std::vector<std::string>{"exit a", "enter c", "logic c"}));
}

TEST(StateMachine, AStateThatNeedsExitTimeStaysUntilItSaysItMayLeave) {
    Journaled j;
    j.machine.AddState("wait", j.Logged("wait", true));
    j.machine.AddState("next", j.Logged("next"));
    bool conditionRan = false;
    // The single = is meant: it records that the condition ran and also returns true, so only the
    // exit time can hold the state back.
    j.machine.AddTransition("wait", "next", [&] { return conditionRan = true; });
    j.machine.Init();
    for (int i = 0; i < 3; ++i) j.machine.OnLogic();
    EXPECT_EQ(j.machine.ActiveStateName(), "wait");
    EXPECT_FALSE(conditionRan) << "a condition is tested only once the state may leave";
    j.machine.StateCanExit();
    j.machine.OnLogic();
    EXPECT_EQ(j.machine.ActiveStateName(), "next");
}

TEST(StateMachine, TheExitSignalIsLatchedAndClearedByTheNextState) {
    // The signal given inside the enter action, before any transition is tested, still counts.
    StateMachine machine;
    // Init runs this enter action, so the signal comes before the first OnLogic.
    machine.AddState("quick", {.onEnter = [&] { machine.StateCanExit(); }, .needsExitTime = true});
    machine.AddState("slow", {.needsExitTime = true});
    // Without a condition a transition passes as soon as its state may leave, which leaves the
    // exit signal as the only gate here.
    machine.AddTransition("quick", "slow");
    machine.AddTransition("slow", "quick");
    machine.Init();
    machine.OnLogic();
    EXPECT_EQ(machine.ActiveStateName(), "slow");
    // The latch of "quick" does not carry over into "slow".
    machine.OnLogic();
    // Two steps without a signal: a latch left over from "quick" would have sent the machine back
    // by now.
    machine.OnLogic();
    EXPECT_EQ(machine.ActiveStateName(), "slow");
    machine.StateCanExit();
    machine.OnLogic();
    EXPECT_EQ(machine.ActiveStateName(), "quick");
}

TEST(StateMachine, MistakesInTheTableAreNamed) {
    StateMachine machine;
    // A machine with no states has nothing to enter.
    EXPECT_THROW(machine.Init(), std::logic_error);
    machine.AddState("a", {});
    EXPECT_THROW(machine.AddState("a", {}), std::invalid_argument);
    EXPECT_THROW(machine.AddTransition("a", "missing"), std::invalid_argument);
    EXPECT_THROW(machine.SetStartState("missing"), std::invalid_argument);
    machine.Init();  // no start state set: the first state added
    EXPECT_EQ(machine.ActiveStateName(), "a");
}

}  // namespace
