/*
 * Tests how scripts and states register handlers on the event bus and take them off again. Two
 * views are compared throughout: the listener's own eventList and the bus's count for an event,
 * which can differ after a removal. Components go through Build, which finishes their creation and
 * enabling, and are then switched, destroyed or stepped before the counts are read. StateListener
 * needs no scene object and is driven by direct enter and exit calls.
 */
#include "game/framework/ScriptBase.h"
#include "game/framework/StateBase.h"
#include "tests/support/EngineFixture.h"

#include <utility>

namespace {

using game::EventName;
using game::Events;

class Counter : public game::ScriptBase {
public:
    int coins = 0;
    int levels = 0;
    bool registerTwice = false;

    void OnCoin(int) { ++coins; }
    void OnLevel() { ++levels; }
    void Add() { AddEvent<&Counter::OnCoin>(EventName::CoinEarned); }
    void Remove() { RemoveEvent<&Counter::OnCoin>(EventName::CoinEarned); }
    void AddNull() { AddEvent(EventName::CoinEarned, game::Handler()); }
    // Counts before it waits and has no end of its own, so a count that stands still means the
    // routine was stopped from outside.
    engine::Routine Tick() {
        for (;;) {
            ++ticks;
            co_await engine::NextFrame();
        }
    }
    int ticks = 0;

protected:
    // Registered on creation and not in OnEnable, so a later enable has nothing that would bring
    // it back after a disable has removed it.
    void OnCreate() override { AddEvent<&Counter::OnLevel>(EventName::LevelBegin); }
    void OnEnable() override {
        Add();
        if (registerTwice) Add();
    }
};

class ScriptBaseTest : public testing_support::EngineFixture {
protected:
    ScriptBaseTest() {
        Build([&] { counter = &CreateObject("Counter").AddComponent<Counter>(); });
    }
    // Counts the event's entries for the whole bus, not for one listener, so the exact numbers
    // hold because each test has a single listener.
    std::size_t OnBus(EventName name) const { return Events::GetEvent(name).Count(); }
    Counter* counter = nullptr;
};

TEST_F(ScriptBaseTest, EnableDisableCyclesLeaveNoStaleOrDoubleRegistrations) {
    EXPECT_EQ(OnBus(EventName::CoinEarned), 1u);
    counter->SetEnabled(false);
    EXPECT_EQ(OnBus(EventName::CoinEarned), 0u);
    EXPECT_EQ(OnBus(EventName::LevelBegin), 0u);  // made on creation, removed at the first disable
    counter->SetEnabled(true);
    EXPECT_EQ(OnBus(EventName::CoinEarned), 1u);  // once, not twice
    EXPECT_EQ(OnBus(EventName::LevelBegin), 0u);  // not made again by an enable
    counter->SetEnabled(false);
    Events::InvokeEvent(EventName::CoinEarned, 1);
    EXPECT_EQ(counter->coins, 0);
    EXPECT_TRUE(counter->eventList().empty());
}

TEST_F(ScriptBaseTest, DestroyingAnEnabledComponentCleansUpOnce) {
    Events::InvokeEvent(EventName::CoinEarned, 1);
    EXPECT_EQ(counter->coins, 1);
    // The Step that follows gives the destruction a frame to complete before the bus is read.
    engine::Destroy(counter->gameObject());
    Step();
    EXPECT_EQ(OnBus(EventName::CoinEarned), 0u);
    EXPECT_EQ(OnBus(EventName::LevelBegin), 0u);
}

TEST_F(ScriptBaseTest, RemoveEventDropsOneRecordButEveryBusEntry) {
    counter->Add();
    EXPECT_EQ(counter->eventList().size(), 3u);  // level on creation, coin twice
    // Three records, LevelBegin and CoinEarned twice, become two, while both CoinEarned entries
    // leave the bus. One coin record therefore outlives its bus entry, and the disable below has
    // to cope with that.
    counter->Remove();
    EXPECT_EQ(counter->eventList().size(), 2u);
    EXPECT_EQ(OnBus(EventName::CoinEarned), 0u);
    counter->SetEnabled(false);  // removes nothing more and clears the list
    EXPECT_TRUE(counter->eventList().empty());
    EXPECT_EQ(OnBus(EventName::CoinEarned), 0u);
}

TEST_F(ScriptBaseTest, NullHandlersAreNotRegistered) {
    counter->AddNull();
    EXPECT_EQ(counter->eventList().size(), 2u);
    EXPECT_EQ(OnBus(EventName::CoinEarned), 1u);
}

TEST_F(ScriptBaseTest, RoutinesStopWhenDisabled) {
    counter->StartRoutine(counter->Tick());
    Step(3);
    const int ticks = counter->ticks;
    counter->SetEnabled(false);
    Step(3);
    EXPECT_EQ(counter->ticks, ticks);
}

TEST_F(ScriptBaseTest, PrintsItsRegistrations) {
    counter->PrintAllRegisteredEvents();
    EXPECT_TRUE(log.Contains("Event name: LevelBegin, action: OnLevel"));
    EXPECT_TRUE(log.Contains("Event name: CoinEarned, action: OnCoin"));
}

}  // namespace

namespace {

// Switches its own object while its enable or disable step is running.
class SelfSwitcher : public game::ScriptBase {
public:
    bool hideOnEnable = false;
    bool showOnDisable = false;
    int coins = 0;
    void OnCoin(int) { ++coins; }

protected:
    void OnEnable() override {
        // std::exchange clears the flag as it reads it, so the next enable goes through normally.
        // The handler is added after the object was hidden, which is the awkward order: a cleanup
        // done at the moment of hiding would come too early to catch it.
        if (std::exchange(hideOnEnable, false)) gameObject().SetActive(false);
        AddEvent<&SelfSwitcher::OnCoin>(EventName::CoinEarned);
    }
    void OnDisable() override {
        // Also cleared on reading, so a later disable is not undone again.
        if (std::exchange(showOnDisable, false)) gameObject().SetActive(true);
    }
};

class ScriptBaseReentryTest : public testing_support::EngineFixture {
protected:
    std::size_t OnBus() const { return Events::GetEvent(EventName::CoinEarned).Count(); }
};

TEST_F(ScriptBaseReentryTest, HidingItselfWhileEnablingLeavesNothingOnTheBus) {
    SelfSwitcher* switcher = nullptr;
    Build([&] {
        switcher = &CreateObject("Switcher").AddComponent<SelfSwitcher>();
        // Set after AddComponent and still seen by OnEnable, because Build enables the component
        // only when this function has returned.
        switcher->hideOnEnable = true;
    });
    EXPECT_FALSE(switcher->gameObject().activeSelf());
    EXPECT_EQ(OnBus(), 0u);
    switcher->gameObject().SetActive(true);
    EXPECT_EQ(OnBus(), 1u);
}

TEST_F(ScriptBaseReentryTest, ShowingItselfWhileDisablingKeepsItsHandlersOnce) {
    SelfSwitcher* switcher = nullptr;
    Build([&] { switcher = &CreateObject("Switcher").AddComponent<SelfSwitcher>(); });
    switcher->showOnDisable = true;
    switcher->gameObject().SetActive(false);
    EXPECT_TRUE(switcher->gameObject().activeSelf());
    // A count of 0 would mean the outer disable removed what the nested enable had registered, and
    // 2 that the old registration was left beside the new one.
    EXPECT_EQ(OnBus(), 1u);
    Events::InvokeEvent(EventName::CoinEarned, 1);
    EXPECT_EQ(switcher->coins, 1);
}

}  // namespace

namespace {

class StateListener : public game::StateBase {
public:
    int coins = 0;
    void OnCoin(int) { ++coins; }
    void OnStateEnter() override {
        StateBase::OnStateEnter();
        AddEvent(EventName::CoinEarned, game::Handler::Of<&StateListener::OnCoin>(this));
    }
};

// The bus is the run's: a running game, with no scene needed.
using StateBaseTest = testing_support::EngineFixture;

TEST_F(StateBaseTest, EachExitUndoesTheRegistrationsOfItsEnteredPeriodOnce) {
    StateListener state;
    auto onBus = [] { return Events::GetEvent(EventName::CoinEarned).Count(); };
    state.OnStateEnter();
    state.OnStateEnter();  // entered twice without an exit: both registrations stand
    EXPECT_EQ(onBus(), 2u);
    state.OnStateExit();
    EXPECT_EQ(onBus(), 0u);
    EXPECT_TRUE(state.eventList().empty());

    state.OnStateEnter();
    // Ends the second period in place of OnStateExit. Whichever of the two comes first does the
    // removal, and the other must then leave the bus alone.
    state.OnStateMachineExit();
    state.OnStateExit();  // the latch is set: nothing more to do
    Events::InvokeEvent(EventName::CoinEarned, 1);
    EXPECT_EQ(state.coins, 0);
    EXPECT_EQ(onBus(), 0u);
}

}  // namespace
