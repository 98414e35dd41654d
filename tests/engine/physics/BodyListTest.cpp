/*
 * Checks that the engine's kept list of live rigid bodies matches a full scene search, in content
 * and order. Two small scenes supply the bodies, and a table of named changes is applied one after
 * another to the same running world. After each change the list is compared with the search at
 * once and again a frame later, so both immediate and deferred effects are covered.
 */
#include "engine/physics/BodyList.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/FindObjects.h"
#include "tests/support/EngineFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Rigidbody;

GameObject& Named(const char* name) {
    GameObject* object = GameObject::Find(name);
    EXPECT_NE(object, nullptr) << name;
    return *object;
}

engine::PlayerOptions TwoScenes() {
    engine::PlayerOptions options;
    options.buildList.push_back(
        {"Scenes/First.scene", [] {
             // Starts without a body and comes first in the scene; a later change adds one, which
             // must then be listed ahead of older bodies.
             GameObject::Create("Plain");
             auto& root = GameObject::Create("Root");
             GameObject::Create("Child1", &root.transform()).AddComponent<Rigidbody>();
             GameObject::Create("Child2", &root.transform()).AddComponent<Rigidbody>();
             GameObject::Create("Solo").AddComponent<Rigidbody>();
             auto& off = GameObject::Create("Off");
             off.AddComponent<Rigidbody>();
             // An inactive object and, below, a disabled body: two different reasons to be left
             // out of the list at the start.
             off.SetActive(false);
             GameObject::Create("Disabled").AddComponent<Rigidbody>().SetEnabled(false);
             auto& twin = GameObject::Create("Twin");
             twin.AddComponent<Rigidbody>();
             twin.AddComponent<engine::BoxCollider>();
             // Two bodies on one object with another component between them, so the order within
             // an object is tested too.
             twin.AddComponent<Rigidbody>();
         }});
    options.buildList.push_back(
        {"Scenes/Second.scene", [] { GameObject::Create("Next").AddComponent<Rigidbody>(); }});
    return options;
}

class BodyListTest : public testing_support::EngineFixture {
protected:
    // One frame passes before the test body, which looks up the first scene's objects by name.
    BodyListTest() : EngineFixture(TwoScenes()) { Step(); }
};

// The kept list agrees with a search of the loaded scenes, order included, whatever happens to
// the bodies and their objects.
TEST_F(BodyListTest, HoldsWhatASceneSearchFindsInItsOrder) {
    // The order matters, as the changes build on each other: "Solo" must be kept across loads
    // before it can be moved back under "Plain", and "Plain" must be kept before the next scene
    // loads.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"as built", [] {}},
        {"a body disabled and enabled again",
         [] {
             // Switched off and on within one change, the body must return to its old place in the
             // order, not to the end.
             Named("Child1").GetComponent<Rigidbody>()->SetEnabled(false);
             Named("Child1").GetComponent<Rigidbody>()->SetEnabled(true);
         }},
        {"an inactive object activated", [] { Named("Off").SetActive(true); }},
        {"a disabled body enabled",
         [] { Named("Disabled").GetComponent<Rigidbody>()->SetEnabled(true); }},
        {"a parent deactivated", [] { Named("Root").SetActive(false); }},
        {"the parent activated again", [] { Named("Root").SetActive(true); }},
        {"a body added to an early object", [] { Named("Plain").AddComponent<Rigidbody>(); }},
        {"an object kept across loads", [] { engine::DontDestroyOnLoad(Named("Solo")); }},
        {"an object made after it", [] { GameObject::Create("Late").AddComponent<Rigidbody>(); }},
        {"a body's destruction asked for",
         [] { engine::Destroy(*Named("Twin").GetComponent<Rigidbody>()); }},
        {"an object's destruction asked for", [] { engine::Destroy(Named("Child2")); }},
        {"the kept object put back under one of the scene's",
         [] { Named("Solo").transform().SetParent(&Named("Plain").transform()); }},
        {"the early object kept with it", [] { engine::DontDestroyOnLoad(Named("Plain")); }},
        {"the next scene loaded", [] { engine::SceneManager::LoadScene("Second"); }},
    };
    auto names = [](const std::vector<Rigidbody*>& bodies) {
        std::vector<std::string> out;
        for (const Rigidbody* body : bodies) out.push_back(body->gameObject().name());
        return out;
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        change();
        // Names come first because they make a failure readable; the pointers below are still
        // needed, since the two bodies of "Twin" share a name.
        EXPECT_EQ(names(engine::BodyList::Live()), names(engine::FindObjectsOfType<Rigidbody>()));
        EXPECT_EQ(engine::BodyList::Live(), engine::FindObjectsOfType<Rigidbody>());
        // A requested destruction or scene load is not complete until a frame has run, so the
        // lists are compared again after it.
        Step();
        EXPECT_EQ(engine::BodyList::Live(), engine::FindObjectsOfType<Rigidbody>());
    }
    // Guards against both sides being wrong alike. The new scene's body comes first, then the kept
    // "Plain" with its child "Solo"; the other bodies went with the first scene.
    EXPECT_EQ(names(engine::BodyList::Live()), (std::vector<std::string>{"Next", "Plain", "Solo"}));
}

}  // namespace
