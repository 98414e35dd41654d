/*
 * Drives the engine's components through frames and checks which hooks run, in what order, and
 * what lookups and handles return afterwards. The hook classes append strings to one shared
 * vector, calls, so order across objects is the order of its entries. A typical test creates
 * objects inside Build, which holds activation back until its lambda has run, then calls Step to
 * advance a frame and compares the recorded strings. Later parts look components up by type, and
 * let hooks move, switch or destroy objects while the engine is still working through them.
 */
#include "tests/support/EngineFixture.h"

#include "engine/scene/FindObjects.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using testing_support::EngineFixture;

// Outlives the single test, so entries from one test would leak into the next if the fixture did
// not empty it.
std::vector<std::string> calls;

class Recorder : public engine::Component {
public:
    // Read when a hook runs, not when the component is added: a hook that runs before the id is
    // assigned logs as "R.OnCreate" and the like.
    std::string id = "R";
    bool throwInUpdate = false;

protected:
    void OnCreate() override { calls.push_back(id + ".OnCreate"); }
    void OnEnable() override { calls.push_back(id + ".OnEnable"); }
    void OnStart() override { calls.push_back(id + ".OnStart"); }
    void OnUpdate() override {
        calls.push_back(id + ".OnUpdate");
        // The entry is pushed before the throw, so an update that throws still shows up as having
        // run.
        if (throwInUpdate) throw std::runtime_error("boom");
    }
    void OnLateUpdate() override { calls.push_back(id + ".OnLateUpdate"); }
    void OnDisable() override { calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(id + ".OnDestroy"); }
};

class LifecycleTest : public EngineFixture {
protected:
    // GoogleTest constructs a new fixture object for each test, which makes the constructor the
    // place to reset the shared vector.
    LifecycleTest() { calls.clear(); }
    // The id is set after AddComponent returns. Creation hooks that must log under the given name
    // therefore need something to hold them back until then: a Build lambda, an open ObjectBatch
    // or an inactive parent.
    Recorder& Make(const std::string& id, engine::Transform* parent = nullptr) {
        auto& r = CreateObject(id, parent).AddComponent<Recorder>();
        r.id = id;
        return r;
    }
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, HooksRunInEngineOrder) {
    Build([&] { Make("A"); });
    // Creation and enabling come at the end of the batch, without a frame; OnStart waits for the
    // first Step and is not repeated in the second.
    EXPECT_EQ(calls, (Calls{"A.OnCreate", "A.OnEnable"}));
    calls.clear();
    Step();
    EXPECT_EQ(calls, (Calls{"A.OnStart", "A.OnUpdate", "A.OnLateUpdate"}));
    calls.clear();
    Step();
    EXPECT_EQ(calls, (Calls{"A.OnUpdate", "A.OnLateUpdate"}));
}

TEST_F(LifecycleTest, BatchDefersHooksSoSceneValuesAreSetFirst) {
    std::string seen;
    class Reader : public engine::Component {
    public:
        std::string value = "default";
        std::string* seen = nullptr;

    protected:
        // Writes through a pointer that is set after AddComponent returns. If this hook ran inside
        // AddComponent, seen would still be null, so the deferral is needed for more than the
        // value compared below.
        void OnCreate() override { *seen = value; }
    };
    Build([&] {
        auto& r = CreateObject().AddComponent<Reader>();
        r.seen = &seen;
        r.value = "scene value";
    });
    EXPECT_EQ(seen, "scene value");
}

TEST_F(LifecycleTest, InactiveObjectsAndDisabledComponentsWaitForActivation) {
    Recorder* child = nullptr;
    Recorder* disabled = nullptr;
    engine::GameObject* parent = nullptr;
    Build([&] {
        parent = &CreateObject("P");
        // The parent is off before C is attached, so C gets no hook at all when the batch ends. D
        // sits on an active object and is merely disabled, so it is created but neither enabled
        // nor started.
        parent->SetActive(false);
        child = &Make("C", &parent->transform());
        disabled = &Make("D");
        disabled->SetEnabled(false);
    });
    EXPECT_EQ(calls, (Calls{"D.OnCreate"}));
    // A frame does not make up for the missing activation: neither component is started or
    // updated.
    Step();
    EXPECT_EQ(calls, (Calls{"D.OnCreate"}));

    calls.clear();
    parent->SetActive(true);
    disabled->SetEnabled(true);
    // C catches up on both creation and enabling, while D was created earlier and gets just
    // OnEnable. The hooks run inside the two switching calls, before any Step.
    EXPECT_EQ(calls, (Calls{"C.OnCreate", "C.OnEnable", "D.OnEnable"}));
    calls.clear();
    Step();
    // A frame goes phase by phase across components: both starts, then both updates, then both
    // late updates. Finishing C before beginning D would break this comparison.
    EXPECT_EQ(calls, (Calls{"C.OnStart", "D.OnStart", "C.OnUpdate", "D.OnUpdate", "C.OnLateUpdate",
                            "D.OnLateUpdate"}));
    EXPECT_TRUE(child->isActiveAndEnabled());
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesItsChildrenOnce) {
    engine::GameObject* parent = nullptr;
    Build([&] {
        parent = &CreateObject("P");
        Make("C", &parent->transform());
    });
    Step();
    calls.clear();
    parent->SetActive(false);
    // The object is already off, so the repeated call changes no state and must add no second
    // OnDisable.
    parent->SetActive(false);
    EXPECT_EQ(calls, (Calls{"C.OnDisable"}));
    calls.clear();
    parent->SetActive(true);
    EXPECT_EQ(calls, (Calls{"C.OnEnable"}));  // created and started once only
}

TEST_F(LifecycleTest, DestructionIsCarriedOutAtTheEndOfTheFrame) {
    Recorder* a = nullptr;
    Recorder* child = nullptr;
    Build([&] {
        a = &Make("A");
        child = &Make("C", &a->transform());
    });
    Step();
    // Both handles are taken while their targets live; the raw pointers a and child may not be
    // used once the frame below has carried out the destruction.
    engine::Ref<Recorder> ref(a);
    engine::Ref<Recorder> childRef(child);
    calls.clear();

    engine::Destroy(a->gameObject());
    EXPECT_TRUE(ref);  // still there for the rest of the frame
    EXPECT_TRUE(calls.empty());
    Step();
    // The doomed objects still get their updates for this frame. After that the teardown is phased
    // as well, parent before child: both are disabled before either is destroyed, so a destroy
    // hook never meets a sibling in the list that is still enabled.
    EXPECT_EQ(calls, (Calls{"A.OnUpdate", "C.OnUpdate", "A.OnLateUpdate", "C.OnLateUpdate",
                            "A.OnDisable", "C.OnDisable", "A.OnDestroy", "C.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(engine::GameObject::Find("A"), nullptr);
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
    Recorder* a = nullptr;
    Build([&] { a = &Make("A"); });
    // Taken while the component exists, because a points to a destroyed component after the Step.
    engine::GameObject& object = a->gameObject();
    engine::Destroy(*a);
    Step();
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(engine::GameObject::Find("A"), &object);
}

TEST_F(LifecycleTest, ComponentCreatedDuringUpdateStartsNextFrame) {
    class Spawner : public engine::Component {
    protected:
        void OnUpdate() override {
            // Without this guard the spawner would add another object in the second frame and its
            // creation entries would spoil the last comparison.
            if (spawned) return;
            spawned = true;
            // The batch closes at the end of this hook, after the id has been set. That is when
            // OnCreate and OnEnable of the new Recorder run, still within the current frame and
            // already under the name "Late".
            engine::ObjectBatch batch;
            auto& r = engine::GameObject::Create("Late").AddComponent<Recorder>();
            r.id = "Late";
        }
        bool spawned = false;
    };
    Build([&] { CreateObject().AddComponent<Spawner>(); });
    Step();
    // Enabled during the update phase, the newcomer gets no OnStart, OnUpdate or OnLateUpdate from
    // the frame that is under way.
    EXPECT_EQ(calls, (Calls{"Late.OnCreate", "Late.OnEnable"}));
    calls.clear();
    Step();
    EXPECT_EQ(calls, (Calls{"Late.OnStart", "Late.OnUpdate", "Late.OnLateUpdate"}));
}

TEST_F(LifecycleTest, AThrowingHookIsLoggedAndEndsOnlyThatHook) {
    Recorder* a = nullptr;
    Build([&] {
        a = &Make("A");
        Make("B");
    });
    a->throwInUpdate = true;
    Step();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Exception in OnUpdate of A: boom"));
    // The exception costs A nothing but the rest of its OnUpdate: B is updated after it, and A
    // still gets its OnLateUpdate in the same frame.
    EXPECT_EQ(calls,
              (Calls{"A.OnCreate", "A.OnEnable", "B.OnCreate", "B.OnEnable", "A.OnStart",
                     "B.OnStart", "A.OnUpdate", "B.OnUpdate", "A.OnLateUpdate", "B.OnLateUpdate"}));
    calls.clear();
    a->throwInUpdate = false;
    Step();
    // A is updated again in the next frame, so a throwing hook does not disable its component.
    EXPECT_EQ(calls, (Calls{"A.OnUpdate", "B.OnUpdate", "A.OnLateUpdate", "B.OnLateUpdate"}));
}

// The frame walks only classes that have the hook; an override reached by any path still counts,
// and the walk keeps creation order and sees switches made during it.
namespace hooks {
// Overrides nothing, so it adds no entry; it is placed between the others to show that skipping it
// does not disturb their order.
class Quiet : public engine::Component {};
class Public : public engine::Component {
public:
    void OnUpdate() override { calls.push_back("Public.OnUpdate"); }
};
// Virtual dispatch ignores the access of an override, so hooks declared private must be found and
// called like the rest.
class Private : public engine::Component {
    void OnUpdate() override { calls.push_back("Private.OnUpdate"); }
    void OnLateUpdate() override { calls.push_back("Private.OnLateUpdate"); }
};
// Declares no hook itself. Its entries read "Private." because the inherited overrides push that
// text.
class Inherited : public Private {};
class LateOnly : public engine::Component {
protected:
    void OnLateUpdate() override { calls.push_back("LateOnly.OnLateUpdate"); }
};
// Changes two other components in the middle of the update walk, to show whether the walk looks at
// their state when it reaches them or had settled it beforehand.
class Switcher : public engine::Component {
public:
    engine::Component* off = nullptr;
    engine::Component* on = nullptr;

protected:
    void OnUpdate() override {
        calls.push_back("Switcher.OnUpdate");
        if (off) off->SetEnabled(false);
        if (on) on->SetEnabled(true);
        // Cleared after use, so the switch happens in one frame and later updates just log.
        off = on = nullptr;
    }
};
}  // namespace hooks

TEST_F(LifecycleTest, FrameHooksReachEveryClassThatHasThemInCreationOrder) {
    hooks::Switcher* switcher = nullptr;
    Recorder* later = nullptr;
    Recorder* resumed = nullptr;
    Build([&] {
        auto& object = CreateObject();
        object.AddComponent<hooks::Quiet>();
        object.AddComponent<hooks::Inherited>();
        object.AddComponent<hooks::LateOnly>();
        switcher = &object.AddComponent<hooks::Switcher>();
        object.AddComponent<hooks::Quiet>();
        object.AddComponent<hooks::Public>();
        later = &Make("Later");
        resumed = &Make("Resumed");
    });
    Step();
    // Resumed was already started by the Step above, so switching it back on later brings OnEnable
    // without another OnStart. The clear that follows drops the OnDisable entry made here.
    resumed->SetEnabled(false);
    calls.clear();
    switcher->off = later;
    switcher->on = resumed;
    Step();
    // Later and Resumed were both created after Switcher, so the walk has yet to reach them when
    // it switches them. Later is off by then and gets no update; Resumed is on and is updated in
    // this same frame, after Public, which was created before it.
    EXPECT_EQ(calls,
              (Calls{"Private.OnUpdate", "Switcher.OnUpdate", "Later.OnDisable", "Resumed.OnEnable",
                     "Public.OnUpdate", "Resumed.OnUpdate", "Private.OnLateUpdate",
                     "LateOnly.OnLateUpdate", "Resumed.OnLateUpdate"}));
}

// Activation calls only the creation, enable and start hooks a class has, by any path: its own
// (public or not), a base's, or the work a base puts before the enable hook.
namespace activation {
// Has no activation hook and so must leave no trace in the expected list.
class Quiet : public engine::Component {};
class Public : public engine::Component {
public:
    void OnCreate() override { calls.push_back("Public.OnCreate"); }
};
// Has enable and start hooks but no creation hook, the reverse of Public; together they show that
// each hook is detected separately.
class Private : public engine::Component {
    void OnEnable() override { calls.push_back("Private.OnEnable"); }
    void OnStart() override { calls.push_back("Private.OnStart"); }
};
class Inherited : public Private {};
// Overrides the step before the enable hook and not OnEnable itself. A check that looked for
// OnEnable alone would wrongly skip this class and those derived from it.
class Based : public engine::Component {
protected:
    void BeforeEnable() override { calls.push_back("Based.BeforeEnable"); }
};
class FromBase : public Based {};
// Switches its object off in its creation hook: the components after it wait.
class Closer : public engine::Component {
protected:
    void OnCreate() override {
        calls.push_back("Closer.OnCreate");
        // Takes effect while the engine is still activating this object, so the components behind
        // this one and the objects below it have not been created yet.
        gameObject().SetActive(false);
    }
};
}  // namespace activation

TEST_F(LifecycleTest, ActivationRunsTheHooksEachClassHasByAnyPath) {
    engine::GameObject* closed = nullptr;
    Build([&] {
        auto& object = CreateObject();
        object.AddComponent<activation::Quiet>();
        object.AddComponent<activation::Public>();
        object.AddComponent<activation::Inherited>();
        object.AddComponent<activation::FromBase>();
        auto& child = CreateObject("Child", &object.transform());
        child.AddComponent<activation::Quiet>();
        child.AddComponent<activation::Public>();
        closed = &CreateObject("Closed", &object.transform());
        closed->AddComponent<activation::Closer>();
        closed->AddComponent<activation::Public>();
        // Sits below the object that closes itself, so it has to wait along with it.
        CreateObject("After", &closed->transform()).AddComponent<activation::Public>();
    });
    Step();
    // The first three entries come from the parent object, component by component; the second
    // Public.OnCreate is from Child. Closed contributes Closer.OnCreate and then stops, so its own
    // Public and the one on After are absent. Private.OnStart is last because starting waits for
    // the Step.
    EXPECT_EQ(calls, (Calls{"Public.OnCreate", "Private.OnEnable", "Based.BeforeEnable",
                            "Public.OnCreate", "Closer.OnCreate", "Private.OnStart"}));
    calls.clear();
    closed->SetActive(true);
    // One entry is from Closed and one from After. Closer.OnCreate is not repeated, so the object
    // is not switched off a second time.
    EXPECT_EQ(calls, (Calls{"Public.OnCreate", "Public.OnCreate"}));
}

TEST_F(LifecycleTest, TransformsComposeAndKeepWorldPoseWhenReparented) {
    auto& parent = CreateObject("P");
    auto& child = CreateObject("C");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    parent.transform().SetEulerAngles({0, 90, 0});
    child.transform().SetPosition({10, 0, 5});

    // Keeps the child's world pose and recomputes the local one: under a parent of scale 2, a
    // world scale of 1 needs a local scale of 1 / 2 = 0.5.
    child.transform().SetParent(&parent.transform());
    const glm::vec3 world = child.transform().position();
    EXPECT_NEAR(world.x, 10, 1e-4);
    EXPECT_NEAR(world.z, 5, 1e-4);
    EXPECT_NEAR(child.transform().localScale().x, 0.5f, 1e-5);

    child.transform().SetLocalPosition({1, 0, 0});
    // Rotated 90 degrees about y: local +x points to world -z; scale 2.
    EXPECT_NEAR(child.transform().position().x, 10, 1e-4);
    // The parent stands at (10, 0, 0). Local (1, 0, 0) is scaled to length 2 and turned to point
    // along -z, giving (10, 0, -2).
    EXPECT_NEAR(child.transform().position().z, -2, 1e-4);
    // Three different angles are used, so a conversion that swapped two axes on the way back would
    // be noticed.
    const glm::vec3 euler = engine::QuatToEuler(engine::EulerToQuat({30, 45, 60}));
    EXPECT_NEAR(euler.x, 30, 1e-3);
    EXPECT_NEAR(euler.y, 45, 1e-3);
    EXPECT_NEAR(euler.z, 60, 1e-3);
}

TEST_F(LifecycleTest, TimeScaleAffectsScaledTimeOnly) {
    // Six frames come to 0.1 seconds, so the fixture's step is 1/60 of a second.
    Step(6);
    EXPECT_NEAR(engine::Time::time(), 0.1f, 1e-5);
    engine::Time::SetTimeScale(0.0f);
    Step(6);
    // With scale 0 the scaled clock stays at 0.1 over the next six frames, while the unscaled one
    // reaches 12 / 60 = 0.2 and frames go on being counted.
    EXPECT_NEAR(engine::Time::time(), 0.1f, 1e-5);
    EXPECT_NEAR(engine::Time::unscaledTime(), 0.2f, 1e-5);
    EXPECT_EQ(engine::Time::deltaTime(), 0.0f);
    EXPECT_EQ(engine::Time::frameCount(), 12);
    // Zero is accepted as a pause, but a negative scale is refused with an exception.
    EXPECT_THROW(engine::Time::SetTimeScale(-1.0f), std::invalid_argument);
}

}  // namespace

namespace {

class Tagged : public engine::Component {};
// Found by the class AddComponent made, not by a cast; the other component on each object is
// one it must not be taken for.
class FinalTagged final : public engine::Component {};
// Also a Tagged by inheritance, so it covers a type whose base could be searched for as well.
class DerivedTagged : public Tagged {};

template <class T>
class FindByTypeTest : public LifecycleTest {};
using TaggedTypes = testing::Types<Tagged, FinalTagged, DerivedTagged>;
// Runs the test below once for each of the three types, with TypeParam naming the current one.
TYPED_TEST_SUITE(FindByTypeTest, TaggedTypes);

TYPED_TEST(FindByTypeTest, FindObjectsOfTypeSeesOnlyLiveActiveEnabledOnesUnlessAsked) {
    using T = TypeParam;
    T* active = nullptr;
    T* disabled = nullptr;
    T* inactive = nullptr;
    // The fixture depends on the type parameter here, so its members need this-> and calls to
    // member templates need the template keyword to parse.
    this->Build([&] {
        // Created first although it is named "c": the results below then show that order follows
        // creation and not the name.
        auto& hidden = this->CreateObject("c");
        hidden.SetActive(false);
        hidden.template AddComponent<engine::Component>();
        inactive = &hidden.template AddComponent<T>();
        auto& first = this->CreateObject("a");
        first.template AddComponent<engine::Component>();
        active = &first.template AddComponent<T>();
        disabled = &this->CreateObject("b").template AddComponent<T>();
        disabled->SetEnabled(false);
    });
    EXPECT_EQ(engine::FindObjectOfType<T>(), active);
    // Asking for inactive ones too makes the hidden object's component the first match.
    EXPECT_EQ(engine::FindObjectOfType<T>(true), inactive);
    EXPECT_EQ(engine::FindObjectsOfType<T>(), (std::vector<T*>{active}));
    EXPECT_EQ(engine::FindObjectsOfType<T>(true), (std::vector<T*>{inactive, active, disabled}));
    EXPECT_EQ(active->gameObject().template GetComponent<T>(), active);
    // A search for the const type has to find the same component as the plain one.
    EXPECT_EQ(active->gameObject().template GetComponent<const T>(), active);
    EXPECT_EQ(active->gameObject().template GetComponents<T>(), (std::vector<T*>{active}));
    engine::Destroy(*active);
    // No Step has run since Destroy, so the component still exists, yet lookups by type already
    // leave it out.
    EXPECT_EQ(active->gameObject().template GetComponent<T>(), nullptr);
    EXPECT_EQ(engine::FindObjectOfType<T>(), nullptr);
}

TEST_F(LifecycleTest, AFinalClassIsNotFoundAsAnotherFinalClass) {
    engine::GameObject* object = nullptr;
    Build([&] {
        object = &CreateObject("a");
        object->AddComponent<Tagged>();
    });
    // The object holds a Tagged and nothing else. The exact-class comparison used for final types
    // must reject it, while the search by the common base below still succeeds.
    EXPECT_EQ(object->GetComponent<FinalTagged>(), nullptr);
    EXPECT_NE(object->GetComponent<engine::Component>(), nullptr);
    EXPECT_EQ(engine::FindObjectOfType<FinalTagged>(true), nullptr);
}

class ISensor {
public:
    virtual ~ISensor() = default;
    // Read through a found ISensor pointer below. The interface is a second base beside Component,
    // so a pointer that was not adjusted to the right subobject would be unlikely to yield 7.
    int reading = 7;
};
class IHeard {
public:
    virtual ~IHeard() = default;
};
class Ear : public IHeard {};
class Eye : public IHeard {};
class Sensing : public engine::Component, public ISensor {};
// Reaches ISensor through its base and IHeard through Ear, so it answers to both interfaces, each
// by a single path.
class SensingMore : public Sensing, public Ear {};
class BothWays : public engine::Component, public Ear, public Eye {};  // IHeard twice: ambiguous

// A component's other types (interfaces beside it, bases, none) are found as a dynamic cast finds
// them, the second time from what the first one worked out.
TEST_F(LifecycleTest, AComponentIsFoundAsEachOfItsTypesAsACastFindsIt) {
    std::vector<engine::Component*> components;
    Build([&] {
        auto& object = CreateObject("a");
        components = {&object.AddComponent<Tagged>(), &object.AddComponent<Sensing>(),
                      &object.AddComponent<SensingMore>(), &object.AddComponent<BothWays>()};
    });
    // The static type of expected selects the type to ask for, so a null result of a cast still
    // carries it. Each question is put twice, plain and const, so that a remembered answer is
    // compared as well as a fresh one.
    auto agrees = [](engine::Component* c, auto* expected) {
        using T = std::remove_pointer_t<decltype(expected)>;
        for (int ask = 0; ask < 2; ++ask) {
            EXPECT_EQ(engine::GameObject::As<T>(*c), expected) << ask;
            EXPECT_EQ(engine::GameObject::As<const T>(*c), expected) << ask;
        }
    };
    for (std::size_t i = 0; i < components.size(); ++i) {
        SCOPED_TRACE(i);
        engine::Component* c = components[i];
        // The casts serve as the reference, including null for components that lack the type; for
        // example, components[0] is a plain Tagged and is null as an Ear.
        agrees(c, dynamic_cast<Tagged*>(c));
        agrees(c, dynamic_cast<ISensor*>(c));
        agrees(c, dynamic_cast<Sensing*>(c));
        agrees(c, dynamic_cast<SensingMore*>(c));
        agrees(c, dynamic_cast<Ear*>(c));
        agrees(c, dynamic_cast<IHeard*>(c));
    }
    EXPECT_EQ(components[2]->GetComponent<ISensor>()->reading, 7);
    // SensingMore and BothWays both contain an Ear, and they come back in the order they were
    // added.
    EXPECT_EQ(
        components[0]->gameObject().GetComponents<Ear>(),
        (std::vector<Ear*>{dynamic_cast<Ear*>(components[2]), dynamic_cast<Ear*>(components[3])}));
    // Confirms what the loop compared against: with two IHeard subobjects the cast cannot choose
    // and gives null, and so must As.
    EXPECT_EQ(dynamic_cast<IHeard*>(components[3]), nullptr);
}

}  // namespace

namespace {

// Runs one piece of work from a chosen hook, as components that tidy up or rearrange do.
class Hooked : public engine::Component {
public:
    // An empty function means the hook does nothing, so a test fills in just the one it needs.
    std::function<void(Hooked&)> onCreate, onEnable, onDisable, onDestroy;

protected:
    void OnCreate() override { Run(onCreate); }
    void OnEnable() override { Run(onEnable); }
    void OnDisable() override { Run(onDisable); }
    void OnDestroy() override { Run(onDestroy); }

private:
    // The work is moved into a local before it is called, which also keeps the callable alive
    // during the call if it assigns something new to the same slot.
    void Run(std::function<void(Hooked&)>& work) {
        // Once only, so a hook that changes its own object's state does not loop.
        if (auto once = std::exchange(work, nullptr)) once(*this);
    }
};

TEST_F(LifecycleTest, ARefMadeInADestroyHookToAnObjectAlreadyDestroyedReadsNull) {
    auto& parent = CreateObject("P");
    // Starts as true, so the test fails if the hook never runs instead of passing by default.
    bool parentSeen = true;
    CreateObject("C", &parent.transform()).AddComponent<Hooked>().onDestroy = [&](Hooked& self) {
        // The hook can still reach the parent's object through the transform, but a handle newly
        // made to it must already read null.
        parentSeen = static_cast<bool>(
            engine::Ref<engine::GameObject>(&self.transform().parent()->gameObject()));
    };
    engine::Destroy(parent);
    Step();
    EXPECT_FALSE(parentSeen);  // the parent's destruction was carried out before the child's hooks
}

TEST_F(LifecycleTest, AChildMovedOutByADestroyHookGoesWithItsParentAndLeavesNoTrace) {
    auto& keeper = CreateObject("Keeper");
    auto& parent = CreateObject("P");
    auto& child = CreateObject("C", &parent.transform());
    parent.AddComponent<Hooked>().onDestroy = [&](Hooked&) {
        // C is already going down with its parent when this runs, so the move to Keeper does not
        // rescue it.
        child.transform().SetParent(&keeper.transform());
    };
    engine::Destroy(parent);
    Step();
    EXPECT_EQ(engine::GameObject::Find("C"), nullptr);
    EXPECT_EQ(keeper.transform().childCount(), 0);  // no pointer to the freed child
}

TEST_F(LifecycleTest, AnObjectPutUnderADyingParentByItsHooksGoesWithIt) {
    auto& parent = CreateObject("P");
    Recorder* spark = nullptr;
    parent.AddComponent<Hooked>().onDestroy = [&](Hooked& self) {
        // Holds back the creation hooks until Make has set the id; without it the first entries
        // would not carry the name "Spark".
        engine::ObjectBatch batch;
        spark = &Make("Spark", &self.transform());
    };
    engine::Destroy(parent);
    Step();
    EXPECT_EQ(engine::GameObject::Find("Spark"), nullptr);  // not left with a freed parent
    // The pointer is tested just to prove that the hook ran; the object is gone by now and must
    // not be dereferenced.
    ASSERT_NE(spark, nullptr);
    // The newcomer passes through its whole short life within one Step, with no OnStart or update
    // in between.
    EXPECT_EQ(calls,
              (Calls{"Spark.OnCreate", "Spark.OnEnable", "Spark.OnDisable", "Spark.OnDestroy"}));
}

TEST_F(LifecycleTest, AChildMovedOutBeforeItsActivationStillRunsItsHooks) {
    Build([&] {
        auto& parent = CreateObject("P");
        Make("Built", &parent.transform());
        // Makes the first child a root while the parent is still being activated, before the
        // child's own turn has come. A walk that simply followed the current child list would miss
        // it.
        parent.AddComponent<Hooked>().onCreate = [](Hooked& self) {
            self.transform().GetChild(0)->SetParent(nullptr);
        };
    });
    EXPECT_EQ(calls, (Calls{"Built.OnCreate", "Built.OnEnable"}));

    calls.clear();
    auto& hidden = CreateObject("H");
    hidden.SetActive(false);
    Make("Woken", &hidden.transform());
    // The same move during a later wake-up, this time from the enable hook: Woken leaves the
    // hierarchy before it has been created, and its hooks must still run.
    hidden.AddComponent<Hooked>().onEnable = [](Hooked& self) {
        self.transform().GetChild(0)->SetParent(nullptr);
    };
    hidden.SetActive(true);
    EXPECT_EQ(calls, (Calls{"Woken.OnCreate", "Woken.OnEnable"}));
}

TEST_F(LifecycleTest, AnObjectSwitchedBackOnByItsOwnDisableHookEndsFullyOn) {
    auto& object = CreateObject("X");
    Hooked& first = object.AddComponent<Hooked>();
    Recorder& second = object.AddComponent<Recorder>();
    second.id = "B";
    // Runs while SetActive(false) is still going through the components, before it has reached the
    // second one.
    first.onDisable = [](Hooked& self) { self.gameObject().SetActive(true); };
    // Drops the entries made while the second component was added, leaving whatever the switching
    // below produces.
    calls.clear();
    object.SetActive(false);
    EXPECT_TRUE(object.activeInHierarchy());
    EXPECT_TRUE(first.isActiveAndEnabled());
    EXPECT_TRUE(second.isActiveAndEnabled());
    EXPECT_TRUE(calls.empty());  // the second component was never switched off
}

// Uses no fixture because the player has to be destroyed inside the test: leaving the inner block
// tears it down with the objects still in place.
TEST(PlayerTeardown, DestroyHooksMayStillChangeTheWorld) {
    {
        engine::Player player;
        auto& other = engine::GameObject::Create("Other");
        // During teardown the hook switches off, destroys and creates objects, so the world must
        // accept all three changes while it is being taken apart.
        engine::GameObject::Create("Tidier").AddComponent<Hooked>().onDestroy = [&](Hooked&) {
            other.SetActive(false);
            engine::Destroy(other);
            engine::GameObject::Create("Late");
        };
    }
    EXPECT_FALSE(engine::Player::Exists());
}

}  // namespace
