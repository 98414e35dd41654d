#include "engine/core/Ref.h"
#include "tests/support/EngineFixture.h"

#include <utility>
#include <vector>

// Handles must read null once their target is gone, in every form they can take, and the life
// block they share must be freed last, by whichever of the target and its handles goes last.
// The asan preset runs these with the address and leak sanitizers.

namespace {

using engine::Ref;

class Base : public engine::Component {};
class Derived : public Base {};

// Takes a handle to a sibling from its own destroy hook, after the sibling was destroyed, and
// hands it out: the handle outlives both.
class LateWatcher : public engine::Component {
public:
    engine::Component* sibling = nullptr;
    Ref<engine::Component>* out = nullptr;

protected:
    void OnDestroy() override { *out = Ref<engine::Component>(sibling); }
};

// Holds a handle to another object for as long as it lives.
class Holder : public engine::Component {
public:
    Ref<engine::GameObject> target;
};

class RefTest : public testing_support::EngineFixture {};

TEST_F(RefTest, EveryFormOfAHandleReadsNullOnceItsTargetIsDestroyed) {
    Derived& derived = CreateObject("Target").AddComponent<Derived>();
    Ref<Derived> ref(derived);
    Ref<Base> convertedBefore = ref;
    Ref<engine::Transform> transform(derived.transform());
    Ref<engine::GameObject> object(derived.gameObject());
    Step();
    ASSERT_TRUE(ref && convertedBefore && transform && object);

    engine::Destroy(derived.gameObject());
    Step();
    Ref<Base> convertedAfter = ref;
    Ref<engine::Component> widened(convertedBefore);
    Ref<Derived> copied = ref;
    Ref<Derived> moved = std::move(copied);
    const Ref<Derived> other(CreateObject("Other").AddComponent<Derived>());
    Ref<Derived> assigned = other;
    assigned = ref;

    for (const Ref<Base>& r : {convertedBefore, convertedAfter}) {
        EXPECT_FALSE(r);
        EXPECT_EQ(r.Get(), nullptr);
        EXPECT_TRUE(r == nullptr);
    }
    EXPECT_EQ(widened.Get(), nullptr);
    EXPECT_EQ(moved.Get(), nullptr);
    EXPECT_EQ(copied.Get(), nullptr);  // moved from
    EXPECT_EQ(assigned.Get(), nullptr);
    EXPECT_TRUE(other);
    EXPECT_EQ(transform.Get(), nullptr);
    EXPECT_EQ(object.Get(), nullptr);
    EXPECT_TRUE(ref == moved);  // two dead handles are equal, as two nulls are
    EXPECT_TRUE(ref == static_cast<const Derived*>(nullptr));
}

TEST_F(RefTest, AHandleTakenDuringTheDestructionReadsNullAtOnce) {
    engine::GameObject& object = CreateObject("Pair");
    Derived& first = object.AddComponent<Derived>();
    LateWatcher& watcher = object.AddComponent<LateWatcher>();
    Ref<engine::Component> taken;
    watcher.sibling = &first;
    watcher.out = &taken;
    Step();
    engine::Destroy(object);
    Step();
    EXPECT_FALSE(taken);
    EXPECT_EQ(taken.Get(), nullptr);
}

TEST_F(RefTest, HandlesToADestroyedObjectStayNullWhileNewObjectsAreMade) {
    // New objects take freed places first: none may take the place of one a handle still reads.
    engine::GameObject& target = CreateObject("Target");
    Ref<engine::GameObject> object(target);
    Ref<engine::Transform> transform(target.transform());
    engine::Destroy(target);
    Step();
    for (int i = 0; i < 64; ++i) {
        CreateObject("New");
        ASSERT_FALSE(object) << "after " << i + 1 << " new objects";
        ASSERT_FALSE(transform);
    }
    object = nullptr;
    for (int i = 0; i < 64; ++i) CreateObject("New");
    EXPECT_FALSE(transform);
}

TEST_F(RefTest, TheLifeBlockGoesWithWhicheverOfTargetAndHandlesGoesLast) {
    // Handles outlive their target: the block stays for them and goes with the last of them.
    std::vector<Ref<engine::GameObject>> handles;
    {
        engine::GameObject& target = CreateObject("Target");
        for (int i = 0; i < 50; ++i) handles.emplace_back(target);  // reallocations copy and move
        engine::Destroy(target);
        Step();
    }
    for (const auto& h : handles) EXPECT_FALSE(h);
    handles.erase(handles.begin(), handles.begin() + 25);
    for (const auto& h : handles) EXPECT_FALSE(h);
    handles.clear();

    // The target outlives its handles: the block goes with the target.
    engine::GameObject& longLived = CreateObject("LongLived");
    { Ref<engine::GameObject> brief(longLived); }
    engine::Destroy(longLived);
    Step();

    // A holder and its target die in the same frame, in either order.
    for (bool holderFirst : {true, false}) {
        engine::GameObject& target = CreateObject("Target");
        engine::GameObject& holderObject = CreateObject("Holder");
        holderObject.AddComponent<Holder>().target = Ref<engine::GameObject>(target);
        Step();
        engine::Destroy(holderFirst ? holderObject : target);
        engine::Destroy(holderFirst ? target : holderObject);
        Step();
    }
}

}  // namespace
