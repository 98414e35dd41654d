/*
 * Drives components whose hooks throw on demand and checks that the engine carries on. Each Hooked
 * component writes its hook calls to one shared list; the tests step frames, switch components off
 * and on, destroy them, and compare the list with the full expected life. A second fixture does
 * the same for scene builders that throw partway. The list is global, so both fixtures empty it in
 * their constructors before a test adds to it.
 */
#include "tests/support/EngineFixture.h"

#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"

#include <stdexcept>
#include <string>
#include <vector>

// What the engine promises when a hook throws: the throw is logged as "Exception in <hook> of
// <owner>: <what>" (or "unknown exception" for a thrown non-exception), it ends only that hook,
// and the thrower and every other component go on through their lives as if it had not.
namespace {

using Calls = std::vector<std::string>;
Calls calls;

class Hooked : public engine::Component {
public:
    std::string id;
    std::string throwIn;        // the hook that throws, the first time it runs
    bool nonException = false;  // throws an int instead of an exception

protected:
    void OnCreate() override { Ran("OnCreate"); }
    void OnEnable() override { Ran("OnEnable"); }
    void OnStart() override { Ran("OnStart"); }
    void OnUpdate() override { Ran("OnUpdate"); }
    void OnLateUpdate() override { Ran("OnLateUpdate"); }
    void OnDisable() override { Ran("OnDisable"); }
    void OnDestroy() override { Ran("OnDestroy"); }

private:
    // Records the call before throwing, so a hook that throws still appears in the list. thrown_
    // is set first because nothing after the throw runs; without it OnUpdate would throw every
    // frame and log more than one error.
    void Ran(const std::string& hook) {
        calls.push_back(id + "." + hook);
        if (hook != throwIn || thrown_) return;
        thrown_ = true;
        if (nonException) throw 42;
        throw std::runtime_error("boom");
    }
    bool thrown_ = false;
};

struct HookCase {
    const char* hook;
    bool nonException;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter in its
// output.
void PrintTo(const HookCase& c, std::ostream* out) {
    *out << c.hook << (c.nonException ? " throwing an int" : "");
}

class HookExceptionTest : public testing_support::EngineFixture,
                          public ::testing::WithParamInterface<HookCase> {
protected:
    HookExceptionTest() { calls.clear(); }
    // The id is set after AddComponent, so the hooks must not run before that, or OnCreate would
    // be recorded without it and throwIn would come too late. Calling Make inside Build holds them
    // back.
    Hooked& Make(const std::string& id) {
        auto& hooked = CreateObject(id).AddComponent<Hooked>();
        hooked.id = id;
        return hooked;
    }
};

// Every hook once, then a switch off and on, then a frame that ends in destruction.
Calls Life(const std::string& id) {
    // OnStart appears once, as enabling again does not repeat it. The last OnUpdate and
    // OnLateUpdate come before OnDisable because an object marked for destruction still lives
    // through the next frame.
    Calls life;
    for (const char* hook :
         {"OnCreate", "OnEnable", "OnStart", "OnUpdate", "OnLateUpdate", "OnDisable", "OnEnable",
          "OnUpdate", "OnLateUpdate", "OnUpdate", "OnLateUpdate", "OnDisable", "OnDestroy"})
        life.push_back(id + "." + hook);
    return life;
}

Calls Of(const std::string& id) {
    Calls mine;
    // The dot keeps an id from matching a longer one that starts with it.
    for (const std::string& call : calls)
        if (call.starts_with(id + ".")) mine.push_back(call);
    return mine;
}

TEST_P(HookExceptionTest, IsLoggedAndEndsOnlyThatHook) {
    const HookCase& c = GetParam();
    Hooked* thrower = nullptr;
    Hooked* other = nullptr;
    Build([&] {
        thrower = &Make("Thrower");
        thrower->throwIn = c.hook;
        thrower->nonException = c.nonException;
        other = &Make("Other");
    });
    // Taken while the object lives, since the raw pointer dangles after the destruction; the Ref
    // then reads as false.
    engine::Ref<engine::GameObject> throwerObject(thrower->gameObject());
    Step();
    for (Hooked* hooked : {thrower, other}) hooked->SetEnabled(false);
    for (Hooked* hooked : {thrower, other}) hooked->SetEnabled(true);
    Step();
    engine::Destroy(thrower->gameObject());
    engine::Destroy(other->gameObject());
    Step();

    EXPECT_EQ(Of("Thrower"), Life("Thrower"));
    EXPECT_EQ(Of("Other"), Life("Other"));
    EXPECT_FALSE(throwerObject) << "a throwing hook kept its object alive";
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(log.Entries().back().text,
              fmt::format("Exception in {} of Thrower: {}", c.hook,
                          c.nonException ? "unknown exception" : "boom"));
    Step();  // the frame after runs as ever
}

INSTANTIATE_TEST_SUITE_P(Hooks, HookExceptionTest,
                         ::testing::Values(HookCase{"OnCreate", false}, HookCase{"OnEnable", false},
                                           HookCase{"OnStart", false}, HookCase{"OnUpdate", false},
                                           HookCase{"OnLateUpdate", false},
                                           HookCase{"OnDisable", false},
                                           HookCase{"OnDestroy", false}, HookCase{"OnUpdate", true},
                                           HookCase{"OnDestroy", true}),
                         [](const auto& test) {
                             // Test names must be unique, and OnUpdate and OnDestroy each occur
                             // twice, so the int cases get a suffix.
                             return std::string(test.param.hook) +
                                    (test.param.nonException ? "NonException" : "");
                         });

// A scene whose builder throws keeps what it built before the throw, and is loaded.
engine::PlayerOptions BrokenScenes() {
    engine::PlayerOptions options;
    auto builder = [](bool nonException) {
        // Captured by value because the returned builder outlives this call.
        return [nonException] {
            auto& built = engine::GameObject::Create("Built").AddComponent<Hooked>();
            // Set after the component is added, yet the first call is expected as Built.OnCreate:
            // hooks wait until the builder has ended, even by a throw.
            built.id = "Built";
            if (nonException) throw 7;
            throw std::runtime_error("no such prefab");
        };
    };
    options.buildList = {{"Scenes/Start", [] {}},
                         {"Scenes/Broken", builder(false)},
                         {"Scenes/BrokenOddly", builder(true)}};
    return options;
}

class SceneBuilderExceptionTest : public testing_support::EngineFixture {
protected:
    SceneBuilderExceptionTest() : EngineFixture(BrokenScenes()) { calls.clear(); }
};

TEST_F(SceneBuilderExceptionTest, IsLoggedAndTheSceneRunsWithWhatWasBuilt) {
    for (const char* scene : {"Broken", "BrokenOddly"}) {
        engine::SceneManager::LoadScene("Start");
        Step();
        // Cleared after the switch to Start, so that the teardown of the previous pass's scene is
        // not counted.
        calls.clear();
        log.Clear();
        engine::SceneManager::LoadScene(scene);
        Step(2);
        EXPECT_EQ(engine::SceneManager::ActiveScene().name(), scene);
        EXPECT_EQ(calls,
                  (Calls{"Built.OnCreate", "Built.OnEnable", "Built.OnStart", "Built.OnUpdate",
                         "Built.OnLateUpdate", "Built.OnUpdate", "Built.OnLateUpdate"}));
        ASSERT_EQ(log.Count(engine::LogLevel::Error), 1) << scene;
        const std::string what =
            std::string(scene) == "Broken" ? "no such prefab" : "unknown exception";
        EXPECT_EQ(log.Entries().back().text,
                  fmt::format("Exception in scene builder of {}: {}", scene, what));
    }
}

}  // namespace
