/*
 * Checks trigger events, collider bounds, and how a free body meets solid floors and walls. A
 * Listener writes down each enter and exit it hears, and the tests move or alter colliders between
 * runs of RunFor and compare the list. Most scenes use the same Walker, a kinematic body that
 * stays where it is put. Trigger pairs are worked out during steps, so a change is heard after
 * time has run, while bounds can be read at once.
 */
#include "engine/core/Random.h"
#include "engine/input/WalkInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsStep.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/EngineFixture.h"

#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <string>
#include <vector>

namespace {

using TriggersTest = testing_support::EngineFixture;

// An enter entry carries the other object's name and tag, an exit entry the name alone, as in
// "enter Walker Player" and "exit Walker". Objects without a tag read as Untagged.
class Listener : public engine::Component, public engine::TriggerReceiver {
public:
    std::vector<std::string> heard;
    void OnTriggerEnter(engine::Collider& other) override {
        heard.push_back("enter " + other.gameObject().name() + " " + other.gameObject().tag.str());
    }
    void OnTriggerExit(engine::Collider& other) override {
        heard.push_back("exit " + other.gameObject().name());
    }
};

// The box is 1.8 high and centred at 0.9, so it spans y from 0 to 1.8 and the object's position is
// at its feet. A test that needs gravity or collisions to move the walker has to clear
// isKinematic.
engine::GameObject& Walker() {
    auto& walker = engine::GameObject::Create("Walker");
    walker.tag = "Player";
    auto& body = walker.AddComponent<engine::Rigidbody>();
    body.isKinematic = true;
    auto& box = walker.AddComponent<engine::BoxCollider>();
    box.size = {0.5f, 1.8f, 0.5f};
    box.center = {0, 0.9f, 0};
    return walker;
}

TEST_F(TriggersTest, BoundsHoldTheWholeVolumeInWorldSpace) {
    engine::BoxCollider* box = nullptr;
    engine::SphereCollider* sphere = nullptr;
    Build([&] {
        auto& a = CreateObject("Box");
        a.transform().SetPosition({1, 2, 3});
        a.transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
        box = &a.AddComponent<engine::BoxCollider>();
        box->size = {4, 2, 1};
        auto& b = CreateObject("Sphere");
        b.transform().SetLocalScale({1, 3, 1});
        sphere = &b.AddComponent<engine::SphereCollider>();
    });
    // The half sizes are 2, 1 and 0.5; after a quarter turn about y the long side lies along z.
    EXPECT_NEAR(box->bounds().extents.x, 0.5f, 1e-5);  // turned a quarter: x and z swap
    EXPECT_NEAR(box->bounds().extents.z, 2.0f, 1e-5);
    EXPECT_NEAR(box->bounds().center.y, 2.0f, 1e-5);
    // The largest scale axis sets the radius: 0.5 x 3 = 1.5.
    EXPECT_NEAR(sphere->bounds().extents.y, 1.5f, 1e-5);
    // No time is run before the next check, so bounds have to follow the transform as it is now.
    sphere->transform().SetLocalScale(glm::vec3(0.0f));
    EXPECT_EQ(sphere->bounds().extents, glm::vec3(0.0f));
    // Random points drawn in a box's bounds stay inside it.
    engine::Random::Seed(3);
    const engine::Bounds bounds = box->bounds();
    for (int i = 0; i < 50; ++i) {
        const glm::vec3 p{engine::Random::Range(bounds.min().x, bounds.max().x),
                          engine::Random::Range(bounds.min().y, bounds.max().y),
                          engine::Random::Range(bounds.min().z, bounds.max().z)};
        EXPECT_TRUE(bounds.Contains(p));
    }
}

TEST_F(TriggersTest, EnterAndExitReachBothSidesOncePerVisitWithTheOthersTag) {
    engine::GameObject* walker = nullptr;
    Listener* zone = nullptr;
    Listener* own = nullptr;
    engine::SphereCollider* sphere = nullptr;
    Build([&] {
        engine::PhysicsStep::Require();
        walker = &Walker();
        own = &walker->AddComponent<Listener>();
        auto& z = CreateObject("Zone");
        z.transform().SetPosition({0, 0, 5});
        // The walker is on the default layer, so the pair has to be found across two different
        // layers.
        z.layer = 4;
        sphere = &z.AddComponent<engine::SphereCollider>();
        sphere->isTrigger = true;
        sphere->radius = 1.0f;
        zone = &z.AddComponent<Listener>();
        // Shares the origin with the walker. If solid contacts counted as triggers, the walker's
        // own list would begin with Solid.
        auto& solid = CreateObject("Solid");  // touching but not a trigger: nothing
        solid.AddComponent<engine::BoxCollider>();
        solid.AddComponent<Listener>();
    });
    RunFor(0.1f);
    EXPECT_TRUE(zone->heard.empty());
    // The walker's box now covers z from 4.25 to 4.75, and the zone begins at z = 4. The ten steps
    // that follow have to give a single enter.
    walker->transform().SetPosition({0, 0, 4.5f});
    RunFor(0.2f);
    EXPECT_EQ(zone->heard, std::vector<std::string>{"enter Walker Player"});
    EXPECT_EQ(own->heard, std::vector<std::string>{"enter Zone Untagged"});
    walker->transform().SetPosition({0, 0, 0});
    RunFor(0.1f);
    EXPECT_EQ(zone->heard.back(), "exit Walker");
    EXPECT_EQ(own->heard.back(), "exit Zone");

    // A side that stops taking part ends the pair silently and begins it again when back.
    walker->transform().SetPosition({0, 0, 4.5f});
    RunFor(0.1f);
    // Cleared so that the check below sees just what the disabled collider causes. Walking out
    // gives an exit, but switching the collider off gives none, and switching it on again counts
    // as a new visit.
    zone->heard.clear();
    walker->GetComponent<engine::BoxCollider>()->SetEnabled(false);
    RunFor(0.1f);
    EXPECT_TRUE(zone->heard.empty());
    walker->GetComponent<engine::BoxCollider>()->SetEnabled(true);
    RunFor(0.1f);
    EXPECT_EQ(zone->heard, std::vector<std::string>{"enter Walker Player"});
}

TEST_F(TriggersTest, AChildWithASphereTriggerAddedAtRunTimeSensesAtOnce) {
    engine::GameObject* walker = nullptr;
    engine::GameObject* owner = nullptr;
    Build([&] {
        engine::PhysicsStep::Require();
        walker = &Walker();
        owner = &CreateObject("Television");
        owner->transform().SetPosition({2, 0, 0});
    });
    RunFor(0.1f);
    // Created after time has already run, under a parent at x = 2, so its world position comes
    // from the parent. With radius 2.5 it reaches x = -0.5 and covers the walker, which never
    // moves: the enter comes from the trigger appearing.
    auto& child = engine::GameObject::Create("Range", &owner->transform());
    child.layer = 4;
    auto& range = child.AddComponent<engine::SphereCollider>();
    range.isTrigger = true;
    range.radius = 2.5f;
    auto& listener = child.AddComponent<Listener>();
    RunFor(0.1f);
    EXPECT_EQ(listener.heard, std::vector<std::string>{"enter Walker Player"});
    EXPECT_EQ(child.transform().position(), glm::vec3(2, 0, 0));
}

// What is a trigger is read at every step: a collider's flag, its volume and its layer can change
// between steps. Triggers touched at once are heard in the order they were enabled.
TEST_F(TriggersTest, TriggersAreThoseThatAreTriggersWithVolumeNowInTheOrderEnabled) {
    engine::GameObject* walker = nullptr;
    std::vector<engine::BoxCollider*> zones;
    Listener* heard = nullptr;
    Build([&] {
        engine::PhysicsStep::Require();
        walker = &Walker();
        // Kept far away at first, so that both zones are later entered in the same step.
        walker->transform().SetPosition({0, 0, -10});
        heard = &walker->AddComponent<Listener>();
        for (const char* name : {"A", "B"}) {
            auto& zone = CreateObject(name);
            zones.push_back(&zone.AddComponent<engine::BoxCollider>());
            zones.back()->isTrigger = true;
        }
    });
    RunFor(0.1f);
    // Off and on again moves A behind B in the order of enabling, so B is heard first although A
    // was created first.
    zones[0]->SetEnabled(false);
    zones[0]->SetEnabled(true);
    walker->transform().SetPosition({0, 0, 0});
    RunFor(0.1f);
    EXPECT_EQ(heard->heard, (std::vector<std::string>{"enter B Untagged", "enter A Untagged"}));

    // These rows build on each other and have no undo: each exit is followed by the row that
    // brings the zone back, so their order matters. Unlike a disabled collider, a zone that loses
    // its trigger flag, its volume or a usable layer is heard leaving.
    const std::vector<std::pair<std::function<void()>, std::string>> changes = {
        {[&] { zones[1]->isTrigger = false; }, "exit B"},
        {[&] { zones[1]->isTrigger = true; }, "enter B Untagged"},
        {[&] {
             // One zero axis leaves the box without volume.
             zones[0]->transform().SetLocalScale({1, 0, 1});
         },
         "exit A"},
        {[&] {
             zones[0]->transform().SetLocalScale({1, 1, 1});
         },
         "enter A Untagged"},
        {[&] { zones[0]->gameObject().layer = 32; }, "exit A"},
        {[&] { zones[0]->gameObject().layer = 31; }, "enter A Untagged"},
    };
    for (const auto& [change, expected] : changes) {
        SCOPED_TRACE(expected);
        heard->heard.clear();
        change();
        RunFor(0.1f);
        EXPECT_EQ(heard->heard, std::vector<std::string>{expected});
    }
}

TEST_F(TriggersTest, AFreeBodyRestsOnTheFloorAndWallsStopAWalk) {
    engine::GameObject* walker = nullptr;
    engine::WalkInput* walk = nullptr;
    Build([&] {
        engine::PhysicsStep::Require();
        auto& floor = CreateObject("ground");
        // Half the height below zero puts the floor's top at y = 0. It reaches to 10 on x and z.
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<engine::BoxCollider>().size = {20, 1, 20};
        auto& wall = CreateObject("Wall");
        // The wall is 0.2 thick, so its near face is at z = 2.9.
        wall.transform().SetPosition({0, 1, 3});
        wall.AddComponent<engine::BoxCollider>().size = {20, 2, 0.2f};
        walker = &Walker();
        walker->transform().SetPosition({0, 1, 0});
        // Walker makes a kinematic body; this one has to fall and be stopped.
        walker->GetComponent<engine::Rigidbody>()->isKinematic = false;
        walk = &walker->AddComponent<engine::WalkInput>();
    });
    // Falling 1 takes about 0.45 s, so the walker has landed well within this second. The later
    // check on velocity shows that gravity doesn't build up while it rests.
    RunFor(1.0f);
    EXPECT_NEAR(walker->transform().position().y, 0.0f, 1e-4);  // landed, and stays there
    RunFor(1.0f);
    EXPECT_NEAR(walker->transform().position().y, 0.0f, 1e-4);
    EXPECT_FLOAT_EQ(walker->GetComponent<engine::Rigidbody>()->velocity.y, 0.0f);

    // The second part of move drives along z. The box is 0.25 deep on its front side, so touching
    // the wall leaves the walker near z = 2.65, inside the range checked below.
    walk->move = {0, 1};  // straight at the wall
    RunFor(3.0f);
    const float z = walker->transform().position().z;
    EXPECT_LT(z, 3.0f - 0.1f);
    EXPECT_GT(z, 2.0f);
    walk->move = glm::normalize(glm::vec2(1, 1));  // at an angle: slides along it
    RunFor(1.0f);
    EXPECT_GT(walker->transform().position().x, 1.0f);
    EXPECT_LT(walker->transform().position().z, 3.0f - 0.1f);
    walk->move = {0, -1};  // away from it: free
    RunFor(1.0f);
    EXPECT_LT(walker->transform().position().z, z - 1.0f);

    // Off the edge of the floor it falls.
    walker->transform().SetPosition({15, 0, 0});
    walk->move = {};
    RunFor(0.5f);
    EXPECT_LT(walker->transform().position().y, -0.5f);
}

}  // namespace
