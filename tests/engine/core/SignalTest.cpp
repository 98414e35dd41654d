/*
 * Checks that the engine's listener lists follow one policy for adding, removing and throwing
 * while a raise is under way. SignalPolicyTest hides each list behind Add, Remove and Raise, which
 * switch on the test parameter, so the same test bodies run once for each Carrier. Listeners write
 * to calls, whose order is then compared. The SignalTest cases use a Signal directly for nested
 * raises, listeners bound to an object, and copies.
 */
#include "engine/core/ListenerList.h"
#include "engine/core/Signal.h"
#include "engine/services/ServiceEvent.h"
#include "tests/support/EngineFixture.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

engine::PlayerOptions OneScene() {
    engine::PlayerOptions options;
    // Gives the build list an entry at index 0, which Raise loads to make the scene-loaded
    // listeners run.
    options.buildList.push_back({"Scenes/Street.scene", [] {}});
    return options;
}

// Every list of listeners the engine has, behind one face, so one table checks that they all keep
// the signal's policy.
enum class Carrier { Signal, ListenerList, ServiceEvent, SceneLoaded, FrameSlot };

std::string CarrierName(const ::testing::TestParamInfo<Carrier>& carrier) {
    const char* names[] = {"Signal", "ListenerList", "ServiceEvent", "SceneLoaded", "FrameSlot"};
    // The names are indexed by the enum's value, so they must stay in the order in which Carrier
    // declares its entries.
    return names[static_cast<int>(carrier.param)];
}

class SignalPolicyTest : public testing_support::EngineFixture,
                         public ::testing::WithParamInterface<Carrier> {
protected:
    // A frame passes before a test adds listeners, so what happens in that first frame does not
    // reach them.
    SignalPolicyTest() : EngineFixture(OneScene()) { Step(); }

    int Add(std::function<void()> listener) {
        switch (GetParam()) {
            case Carrier::Signal:
                return signal.Add(std::move(listener));
            case Carrier::ListenerList:
                // The wrapper drops the argument, so listeners without parameters fit a list that
                // passes one; the value given to Invoke does not matter.
                return list.AddListener([listener](int) { listener(); });
            case Carrier::ServiceEvent:
                return service.Add([listener](const std::string&) { listener(); });
            case Carrier::SceneLoaded:
                return engine::SceneManager::AddSceneLoadedListener(
                    [listener](const engine::Scene&) { listener(); });
            case Carrier::FrameSlot:
                return player().OnSlot(engine::FrameSlot::PostFrame, std::move(listener));
        }
        return 0;
    }
    void Remove(int id) {
        switch (GetParam()) {
            case Carrier::Signal:
                return signal.Remove(id);
            case Carrier::ListenerList:
                return list.RemoveListener(id);
            case Carrier::ServiceEvent:
                return service.Remove(id);
            case Carrier::SceneLoaded:
                return engine::SceneManager::RemoveSceneLoadedListener(id);
            case Carrier::FrameSlot:
                return player().RemoveSlot(id);
        }
    }
    void Raise() {
        switch (GetParam()) {
            case Carrier::Signal:
                return signal.Raise();
            case Carrier::ListenerList:
                return list.Invoke(7);
            case Carrier::ServiceEvent:
                return service.Raise("ad unit");
            case Carrier::SceneLoaded:
                engine::SceneManager::LoadScene(0);
                // The load is asked for first and the frame stepped after it, so the listeners
                // have run by the time Raise returns.
                return Step();
            case Carrier::FrameSlot:
                return Step();
        }
    }

    engine::Signal<> signal;
    engine::ListenerList<int> list;
    engine::ServiceEvent<std::string> service;
    std::vector<std::string> calls;
};

TEST_P(SignalPolicyTest, AddedRunsFromTheNextRaiseRemovedIsSkippedAtOnceAThrowIsLogged) {
    // Captured by reference, because the second listener gets its id after the first listener has
    // been made.
    int second = 0;
    bool changed = false;
    Add([&] {
        calls.push_back("first");
        if (changed) return;
        changed = true;
        // This happens in the middle of the first raise: "second" is still to come and must be
        // skipped, "added" must wait for the next raise, and the throw must not keep "third" from
        // running.
        Remove(second);
        Add([&] { calls.push_back("added"); });
        throw std::runtime_error("first failed");
    });
    second = Add([&] { calls.push_back("second"); });
    Add([&] { calls.push_back("third"); });

    Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "first failed"));

    calls.clear();
    // changed is now true, so "first" returns early and the listeners stay as the first raise left
    // them.
    Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third", "added"}));
}

TEST_P(SignalPolicyTest, AListenerMayRemoveItselfAndRaisesStayIndependent) {
    int self = 0;
    self = Add([&] {
        calls.push_back("once");
        Remove(self);
    });
    Add([&] { calls.push_back("always"); });
    Raise();
    Raise();
    // "once" drops out during the first raise without making that raise skip "always", the
    // listener right after it.
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "always", "always"}));
}

INSTANTIATE_TEST_SUITE_P(Carriers, SignalPolicyTest,
                         ::testing::Values(Carrier::Signal, Carrier::ListenerList,
                                           Carrier::ServiceEvent, Carrier::SceneLoaded,
                                           Carrier::FrameSlot),
                         CarrierName);

class SignalTest : public testing_support::EngineFixture {};

TEST_F(SignalTest, NestedRaisesSeeRemovalsAndBoundListenersFallSilentWithTheirObject) {
    engine::Signal<int> signal;
    std::vector<int> seen;
    int late = 0;
    signal.Add([&](int depth) {
        seen.push_back(depth);
        if (depth == 0) {
            // Removed in the outer raise, before the inner one starts, so late must stay silent in
            // both; otherwise 100 or 101 would show up in seen.
            signal.Remove(late);
            signal.Raise(1);
        }
    });
    late = signal.Add([&](int depth) { seen.push_back(100 + depth); });
    signal.Raise(0);
    EXPECT_EQ(seen, (std::vector<int>{0, 1}));

    engine::GameObject& owner = CreateObject();
    // The address of this key, not its value, marks the listener, and RemoveBound below is given
    // the same owner and address.
    static constexpr char kKey = 0;
    int heard = 0;
    signal.Add([&](int) { ++heard; }, {&owner, &kKey, &owner});
    signal.Raise(2);
    engine::Destroy(owner);
    Step();
    signal.Raise(3);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(signal.Count(), 2u);  // silent, not removed
    signal.RemoveBound(&owner, &kKey);
    EXPECT_EQ(signal.Count(), 1u);
}

TEST_F(SignalTest, ACopyTakesTheLiveListenersAndRaisesApart) {
    engine::Signal<> signal;
    int a = 0;
    int b = 0;
    signal.Add([&] { ++a; });
    // Added and removed at once: the copy must not take it along, or b would end at 2 instead of
    // 1.
    signal.Remove(signal.Add([&] { ++b; }));
    engine::Signal<> copy = signal;
    copy.Add([&] { ++b; });
    copy.Raise();
    signal.Raise();
    // The listener is in both signals, so it counts once for each of the two raises.
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(copy.Count(), 2u);
    EXPECT_EQ(signal.Count(), 1u);
}

}  // namespace
