/*
 * Checks how a listener list treats removal, destroyed components and changes made by a listener
 * while Invoke is running. Listener negates what arrives through Other, so one vector shows which
 * of its two functions ran.
 */
#include "engine/core/ListenerList.h"
#include "tests/support/EngineFixture.h"

namespace {

class Listener : public engine::Component {
public:
    std::vector<int> seen;
    void OnValue(int v) { seen.push_back(v); }
    void Other(int v) { seen.push_back(-v); }
};

class ListenerListTest : public testing_support::EngineFixture {};

TEST_F(ListenerListTest, MemberListenersAreRemovedByIdentityAndSkippedOnceDestroyed) {
    engine::ListenerList<int> list;
    auto& a = CreateObject().AddComponent<Listener>();
    auto& b = CreateObject().AddComponent<Listener>();
    list.AddListener<&Listener::OnValue>(&a);
    list.AddListener<&Listener::Other>(&a);
    list.AddListener<&Listener::OnValue>(&b);
    list.Invoke(1);
    // Removes one pairing of function and object; Other on the same object stays.
    list.RemoveListener<&Listener::OnValue>(&a);
    list.Invoke(2);
    EXPECT_EQ(a.seen, (std::vector<int>{1, -1, -2}));
    engine::Destroy(b.gameObject());
    Step();
    list.Invoke(3);  // b is gone: skipped, not called
    // Being skipped does not remove an entry: a's Other and the dead b are still counted.
    EXPECT_EQ(list.listenerCount(), 2);
    EXPECT_EQ(a.seen, (std::vector<int>{1, -1, -2, -3}));
}

TEST_F(ListenerListTest, ChangesDuringAnInvoke) {
    engine::ListenerList<> list;
    std::vector<std::string> calls;
    // Captured by reference, since the number is known only after the first listener has been
    // added.
    int second = 0;
    list.AddListener([&] {
        calls.push_back("first");
        list.RemoveListener(second);
        list.AddListener([&] { calls.push_back("added"); });
    });
    second = list.AddListener([&] { calls.push_back("second"); });
    list.Invoke();
    // The removed listener is not reached, and the added one waits for a later Invoke.
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    list.RemoveAllListeners();
    list.Invoke();
    EXPECT_EQ(list.listenerCount(), 0);
    EXPECT_EQ(calls.size(), 1u);
}

}  // namespace
