/*
 * Checks the event bus by registering small recording objects for a member, raising it and
 * comparing what they wrote. Listener, and Nester through a pointer, append to the one vector
 * order, so a test can read the sequence of calls across objects. The tests cover duplicates,
 * changes and raises made during a raise, exceptions, destroyed targets and the end of a run. A
 * separate test covers how a Payload gives its value back by type. The fixture or a local Player
 * supplies the running game.
 */
#include "game/framework/Events.h"
#include "game/framework/ScriptBase.h"
#include "tests/support/EngineFixture.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using game::EventName;
using game::Events;
using game::Handler;
using game::Payload;

// Entries would carry over from one test to the next in the same process, hence the clearing in
// the EventsTest constructor.
std::vector<std::string> order;

struct Listener {
    std::string id;
    std::vector<int> values;
    Listener* removeOnRaise = nullptr;
    Listener* addOnRaise = nullptr;
    bool throwOnRaise = false;

    void OnInt(int value) {
        // Recorded before anything else, so a listener that throws still shows up in the order.
        order.push_back(id);
        values.push_back(value);
        // Both changes address CoinEarned whichever member was raised, so they touch the list
        // being run only in a raise of CoinEarned.
        if (removeOnRaise)
            Events::RemoveEvent(EventName::CoinEarned,
                                Handler::Of<&Listener::OnInt>(removeOnRaise));
        if (addOnRaise)
            Events::AddEvent(EventName::CoinEarned, Handler::Of<&Listener::OnInt>(addOnRaise));
        if (throwOnRaise) throw std::runtime_error("handler failed");
    }
    // Without a parameter no payload is unboxed, so this also runs for a raise with text, which
    // OnInt could not take.
    void OnNothing() { order.push_back(id + " nothing"); }
};

// Makes a new Handler on each call. The bus matches by target and method, so a fresh one can
// remove an entry added earlier. The handler refers to l itself, which must outlive the raises
// that reach it.
Handler IntOf(Listener& l) {
    return Handler::Of<&Listener::OnInt>(&l);
}

// The bus is the run's: each test has a running game of its own.
class EventsTest : public testing_support::EngineFixture {
protected:
    EventsTest() { order.clear(); }
};

TEST_F(EventsTest, HandlersRunInRegistrationOrderWithTheSamePayload) {
    Listener a{"a"}, b{"b"};
    Events::AddEvent(EventName::CoinEarned, IntOf(a));
    Events::AddEvent(EventName::CoinEarned, IntOf(b));
    Events::InvokeEvent(EventName::CoinEarned, 42);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(b.values, std::vector<int>{42});
    Events::InvokeEvent(EventName::CoinSpent, 1);  // no handlers: nothing happens
    EXPECT_EQ(order.size(), 2u);
}

TEST_F(EventsTest, DuplicatesRunTwiceAndOneRemovalRemovesEveryEntryOfThePair) {
    Listener a{"a"}, other{"other"};
    Events::AddEvent(EventName::CoinEarned, IntOf(a));
    Events::AddEvent(EventName::CoinEarned,
                     Handler::Of<&Listener::OnInt>(&a));  // made anew: same handler
    Events::InvokeEvent(EventName::CoinEarned, 1);
    EXPECT_EQ(a.values.size(), 2u);

    Events::RemoveEvent(EventName::CoinEarned, IntOf(other));  // never registered
    Events::RemoveEvent(EventName::LevelFail, IntOf(a));       // member without handlers
    Events::RemoveEvent(EventName::CoinEarned,
                        Handler::Of<&Listener::OnNothing>(&a));  // other method
    // The three removals above miss by target, by member and by method, so both entries of a
    // remain.
    EXPECT_EQ(Events::GetEvent(EventName::CoinEarned).Count(), 2u);
    Events::RemoveEvent(EventName::CoinEarned, IntOf(a));
    EXPECT_EQ(Events::GetEvent(EventName::CoinEarned).Count(), 0u);
}

TEST_F(EventsTest, ChangesDuringARaiseApplyFromTheNextRaise) {
    Listener a{"a"}, b{"b"}, c{"c"}, late{"late"};
    // The first raise goes over a, b, c as registered, so b still runs after a has removed it, and
    // late waits. Afterwards the list is a, c, late.
    a.removeOnRaise = &b;
    a.addOnRaise = &late;
    for (Listener* l : {&a, &b, &c}) Events::AddEvent(EventName::CoinEarned, IntOf(*l));

    Events::InvokeEvent(EventName::CoinEarned, 1);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
    order.clear();
    // Left set, it would add late a second time in the next raise. The removal of b is repeated
    // there without effect, as b is already gone.
    a.addOnRaise = nullptr;
    Events::InvokeEvent(EventName::CoinEarned, 2);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "c", "late"}));
}

struct Nester {
    int depth = 0;
    std::vector<std::string>* log;
    void OnRaise(int value) {
        log->push_back("enter " + std::to_string(value));
        // Ends the recursion: a raise of 0 leads to 1, then to 2, and 2 raises no further.
        if (value < 2) Events::InvokeEvent(EventName::CoinEarned, value + 1);
        log->push_back("leave " + std::to_string(value));
    }
};

TEST_F(EventsTest, NestedRaisesRunToCompletionFirst) {
    Nester nester{0, &order};
    Listener tail{"tail"};
    Events::AddEvent(EventName::CoinEarned, Handler::Of<&Nester::OnRaise>(&nester));
    Events::AddEvent(EventName::CoinEarned, IntOf(tail));
    Events::InvokeEvent(EventName::CoinEarned, 0);
    // An inner raise reaches tail before control returns to the Nester call that made it. So the
    // raise of 2 logs its tail before "leave 1", and the tail of the outermost raise comes last.
    EXPECT_EQ(order, (std::vector<std::string>{"enter 0", "enter 1", "enter 2", "leave 2", "tail",
                                               "leave 1", "tail", "leave 0", "tail"}));
}

// Adds a handler, then raises the same member again from inside the raise.
struct Changer {
    Listener* added;
    bool raised = false;
    void OnRaise(int) {
        // The flag is set before the nested raise, whose own call of this method returns here.
        // Without it the raises would recurse without end.
        if (std::exchange(raised, true)) return;
        Events::AddEvent(EventName::CoinEarned, IntOf(*added));
        Events::InvokeEvent(EventName::CoinEarned, 2);
    }
};

TEST_F(EventsTest, ANestedRaiseRunsOverTheListAsItStandsWhenItBegins) {
    Listener late{"late"}, tail{"tail"};
    Changer changer{&late};
    Events::AddEvent(EventName::CoinEarned, Handler::Of<&Changer::OnRaise>(&changer));
    Events::AddEvent(EventName::CoinEarned, IntOf(tail));
    // The outer raise runs over changer and tail. The nested one runs over changer, tail and late,
    // so it logs tail and late before the outer raise gets to tail.
    Events::InvokeEvent(EventName::CoinEarned, 1);
    // The nested raise already sees the new handler; the outer one does not.
    EXPECT_EQ(order, (std::vector<std::string>{"tail", "late", "tail"}));
    // A 1 in this list would mean that the outer raise had picked up late.
    EXPECT_EQ(late.values, std::vector<int>{2});
}

TEST_F(EventsTest, AThrowingHandlerEndsTheRaiseAndReachesTheRaiser) {
    Listener a{"a"}, b{"b"}, c{"c"};
    b.throwOnRaise = true;
    for (Listener* l : {&a, &b, &c}) Events::AddEvent(EventName::CoinEarned, IntOf(*l));
    bool raiserWentOn = false;
    // The flag after the raise shows that the exception leaves the raiser as well, not just the
    // loop over the handlers.
    auto raiser = [&] {
        Events::InvokeEvent(EventName::CoinEarned, 1);
        raiserWentOn = true;
    };
    EXPECT_THROW(raiser(), std::runtime_error);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(raiserWentOn);
    // The exception ends the raise but not the registrations, so c is still there for a later one.
    EXPECT_EQ(Events::GetEvent(EventName::CoinEarned).Count(), 3u);
}

TEST_F(EventsTest, UndefinedIsAnOrdinaryKeyAndNonMembersHaveNone) {
    Listener a{"a"};
    Events::AddEvent(EventName::Undefined, IntOf(a));
    Events::InvokeEvent(EventName::Undefined, 5);
    EXPECT_EQ(a.values, std::vector<int>{5});
    // 61 names no member, so the raise throws instead of passing as one without handlers.
    EXPECT_THROW(Events::InvokeEvent(static_cast<EventName>(61), 1), std::out_of_range);
}

TEST_F(EventsTest, AHandlerAskingForTheWrongTypeFailsLoudly) {
    EXPECT_THROW(Handler::Of<&Listener::OnInt>(static_cast<Listener*>(nullptr)),
                 std::invalid_argument);  // and a handler without its target fails at once
    Listener a{"a"};
    Events::AddEvent(EventName::CoinEarned, IntOf(a));
    // The float is not converted to int. The exception comes before the body of OnInt, so the
    // failed raises add nothing to order.
    EXPECT_THROW(Events::InvokeEvent(EventName::CoinEarned, 1.5f), game::PayloadCastError);
    EXPECT_THROW(Events::InvokeEvent(EventName::CoinEarned), game::PayloadCastError);  // null
    Events::AddEvent(EventName::LevelEnd, Handler::Of<&Listener::OnNothing>(&a));
    Events::InvokeEvent(EventName::LevelEnd, "ignored");
    EXPECT_EQ(order, (std::vector<std::string>{"a nothing"}));
}

// The bus is the run's: what a run registered goes with its player, so removing it afterwards is
// no error, a raise needs a running game and the next run starts with empty lists.
TEST(EventsRunTest, HandlersGoWithTheRunThatRegisteredThem) {
    // Declared outside the run because its values are read after the first player is gone.
    Listener a{"a"};
    {
        engine::Player player;
        Events::AddEvent(EventName::CoinEarned, IntOf(a));
        Events::InvokeEvent(EventName::CoinEarned, 1);
    }
    Events::RemoveEvent(EventName::CoinEarned, IntOf(a));
    EXPECT_THROW(Events::InvokeEvent(EventName::CoinEarned, 2), std::logic_error);

    engine::Player next;
    EXPECT_EQ(Events::GetEvent(EventName::CoinEarned).Count(), 0u);
    Events::InvokeEvent(EventName::CoinEarned, 3);
    // Neither the refused 2 nor the 3 raised in the next run reached a.
    EXPECT_EQ(a.values, std::vector<int>{1});
}

// Two unrelated enums over int. 12 has no name in StoryCardLike, so getting it back shows that the
// raw number is passed on as it is.
enum class StoryCardLike : int { Haircut = 3 };
enum class HangoverCardLike : int { Pills = 12 };

TEST(Payload, UnboxingRules) {
    const Payload hangover = HangoverCardLike::Pills;
    EXPECT_EQ(static_cast<int>(hangover.As<StoryCardLike>()), 12);  // same width: the raw value
    // An enum payload does not unbox to a plain number, not even to its own underlying type.
    EXPECT_THROW(hangover.As<int>(), game::PayloadCastError);
    EXPECT_THROW(hangover.As<short>(), game::PayloadCastError);

    const Payload none;
    EXPECT_TRUE(none.IsNull());
    EXPECT_EQ(none.As<Listener*>(), nullptr);  // references may be null
    EXPECT_THROW(none.As<float>(), game::PayloadCastError);

    const Payload list =
        game::PayloadList{Payload(std::string("InGame:Levels:Started:1")), Payload(12.5f)};
    // The elements are payloads themselves, and each is unboxed with its own type.
    const auto& items = list.As<game::PayloadList>();
    EXPECT_EQ(items[0].As<std::string>(), "InGame:Levels:Started:1");
    EXPECT_EQ(items[1].As<float>(), 12.5f);
    Payload copy = list;
    EXPECT_EQ(copy.As<game::PayloadList>().size(), 2u);
    EXPECT_EQ(Payload("text").As<std::string>(), "text");
    EXPECT_EQ(Payload(glm::vec3(1, 2, 3)).As<glm::vec3>(), glm::vec3(1, 2, 3));
}

// Subscribes its method to CoinEarned on being enabled. The test below raises CoinSpent, so the
// direct registration made there is the one that counts.
class Subscriber : public game::ScriptBase {
public:
    int hits = 0;
    void OnCoin(int) { ++hits; }

protected:
    void OnEnable() override { AddEvent<&Subscriber::OnCoin>(EventName::CoinEarned); }
};

class DestroyedTargets : public testing_support::EngineFixture {};

TEST_F(DestroyedTargets, AreSkippedAndLaterHandlersStillRun) {
    Subscriber* first = nullptr;
    Build([&] { first = &CreateObject("first").AddComponent<Subscriber>(); });
    Listener after{"after"};
    // Registered directly, so nothing removes it when the component goes.
    Events::AddEvent(EventName::CoinSpent, Handler::Of<&Subscriber::OnCoin>(first));
    Events::AddEvent(EventName::CoinSpent, IntOf(after));
    engine::Destroy(first->gameObject());
    // Lets a frame pass so that the component is gone before the raise.
    Step();
    Events::InvokeEvent(EventName::CoinSpent, 3);  // would touch freed memory if not skipped
    EXPECT_EQ(after.values, std::vector<int>{3});
    // The entry of the destroyed target is passed over in the raise, not taken out, so it still
    // counts.
    EXPECT_EQ(Events::GetEvent(EventName::CoinSpent).Count(), 2u);
}

}  // namespace
