/*
 * Checks the physics queries: single and multiple raycasts, sphere overlaps, and the layer names
 * and masks that filter them. Colliders come from Make with their default sizes, a box 1 wide and
 * a sphere of radius 0.5, and the expected distances follow from that. Queries are made right
 * after a collider is moved, scaled or switched off, with no time run in between, so they have to
 * see its current state.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/EngineFixture.h"

#include <algorithm>

namespace {

using engine::BoxCollider;
using engine::LayerMask;
using engine::Physics;
using engine::Ray;
using engine::SphereCollider;

class PhysicsTest : public testing_support::EngineFixture {
protected:
    // Returns the collider, not the object; tests reach the object through it. The default layer 0
    // is included in the default raycast mask.
    template <class C>
    C& Make(std::string name, glm::vec3 position, int layer = 0) {
        auto& object = CreateObject(std::move(name));
        object.transform().SetPosition(position);
        object.layer = layer;
        return object.AddComponent<C>();
    }

    // A miss becomes an empty string, which lets the tables below write a miss as "".
    static std::string NameOf(const std::optional<engine::RaycastHit>& hit) {
        return hit ? hit->collider->name() : "";
    }
};

TEST_F(PhysicsTest, RaycastCases) {
    // Has to come before GetMask, which finds layers by name; an unknown name adds nothing to the
    // mask.
    LayerMask::SetLayerName(9, "Notes");
    auto& near = Make<BoxCollider>("Near", {0, 0, 5});
    auto& far = Make<SphereCollider>("Far", {0, 0, 10});
    auto& note = Make<BoxCollider>("Note", {0, 0, 3}, 9);
    // Along this ray the near faces stand at 2.5 for Note, 4.5 for Near and 9.5 for Far. Removing
    // the nearest makes the next one the answer, so the name of the hit tells which colliders took
    // part.
    const Ray down_z({0, 0, 0}, {0, 0, 1});
    // The rows share one scene. Each change is matched by an undo that restores the starting
    // layout, so a row can be added or moved without affecting the others.
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<void()> undo;
        float maxDistance;
        int mask;
        const char* hit;
    };
    const int notes = LayerMask::GetMask({"Notes"});
    // The length 2.4 stops just short of Note's face at 2.5. The mask ~notes keeps all layers but
    // 9, and a mask of 0 matches nothing.
    const Case cases[] = {
        {"nearest on the default layers", [] {}, [] {}, Physics::Infinity,
         Physics::DefaultRaycastLayers, "Note"},
        {"mask leaves the notes out", [] {}, [] {}, Physics::Infinity, ~notes, "Near"},
        {"mask of the notes only", [] {}, [] {}, Physics::Infinity, notes, "Note"},
        {"empty mask", [] {}, [] {}, Physics::Infinity, 0, ""},
        {"too short", [] {}, [] {}, 2.4f, Physics::AllLayers, ""},
        {"note scaled to zero", [&] { note.transform().SetLocalScale(glm::vec3(0)); },
         [&] { note.transform().SetLocalScale(glm::vec3(1)); }, Physics::Infinity,
         Physics::AllLayers, "Near"},
        {"note flattened on one axis",
         [&] {
             // One zero axis is enough: a box without volume is skipped, not hit as a flat plate.
             note.transform().SetLocalScale({1, 1, 0});
         },
         [&] { note.transform().SetLocalScale(glm::vec3(1)); }, Physics::Infinity,
         Physics::AllLayers, "Near"},
        {"note collider disabled", [&] { note.SetEnabled(false); }, [&] { note.SetEnabled(true); },
         Physics::Infinity, Physics::AllLayers, "Near"},
        {"note object inactive", [&] { note.gameObject().SetActive(false); },
         [&] { note.gameObject().SetActive(true); }, Physics::Infinity, Physics::AllLayers, "Near"},
        {"note on Ignore Raycast", [&] { note.gameObject().layer = 2; },
         [&] { note.gameObject().layer = 9; }, Physics::Infinity, Physics::DefaultRaycastLayers,
         "Near"},
        {"note is a trigger (hit by default)", [&] { note.isTrigger = true; },
         [&] { note.isTrigger = false; }, Physics::Infinity, Physics::AllLayers, "Note"},
        {"triggers switched off",
         [&] { note.isTrigger = true, Physics::SetQueriesHitTriggers(false); },
         [&] { note.isTrigger = false, Physics::SetQueriesHitTriggers(true); }, Physics::Infinity,
         Physics::AllLayers, "Near"},
        {"both boxes gone: the scaled sphere",
         [&] {
             // Both boxes have to go, since either would be struck before the sphere. The sphere
             // is scaled unevenly and still has to be hit.
             near.SetEnabled(false), note.SetEnabled(false),
                 far.transform().SetLocalScale({1, 4, 1});
         },
         [&] {
             near.SetEnabled(true), note.SetEnabled(true),
                 far.transform().SetLocalScale(glm::vec3(1));
         },
         Physics::Infinity, Physics::AllLayers, "Far"},
        {"boxes gone, sphere scaled to zero",
         [&] {
             near.SetEnabled(false), note.SetEnabled(false),
                 far.transform().SetLocalScale(glm::vec3(0));
         },
         [&] {
             near.SetEnabled(true), note.SetEnabled(true),
                 far.transform().SetLocalScale(glm::vec3(1));
         },
         Physics::Infinity, Physics::AllLayers, ""},
        {"starting inside a box strikes past it",
         [&] {
             // Note is disabled because it would otherwise be struck first. Near then surrounds
             // the ray's origin and is passed over, leaving Far.
             note.SetEnabled(false), near.transform().SetPosition({0, 0, 0});
         },
         [&] {
             note.SetEnabled(true), near.transform().SetPosition({0, 0, 5});
         },
         Physics::Infinity, Physics::AllLayers, "Far"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        // A failed EXPECT_EQ does not stop the loop, so the undo below still runs and later rows
        // keep their starting layout.
        EXPECT_EQ(NameOf(Physics::Raycast(down_z, c.maxDistance, c.mask)), c.hit);
        c.undo();
    }
}

TEST_F(PhysicsTest, HitsReportPointNormalAndDistanceInTheWorldPose) {
    auto& box = Make<BoxCollider>("Card", {2, 0, 10});
    box.size = {2, 2, 2};
    // The offset is in local space and goes through scale and rotation: -1 x 0.5 = -0.5 along
    // local z, which the quarter turn lays along world x, putting the centre at x = 1.5.
    box.center = {0, 0, -1};
    box.transform().SetLocalScale({1, 1, 0.5f});
    box.transform().SetEulerAngles({0, 90, 0});  // its local -z face now looks along world -x
    auto hit = Physics::Raycast(Ray({-5, 0, 10}, {1, 0, 0}));
    ASSERT_TRUE(hit);
    // The centre moves to x = 2 - 0.5; the box is 0.5 deep along world x after the turn.
    EXPECT_NEAR(hit->point.x, 1.0f, 1e-4f);
    // Half the depth is 2 x 0.5 / 2 = 0.5, so the struck face is at 1.5 - 0.5 = 1, which is 6 from
    // the ray's start at x = -5.
    EXPECT_NEAR(hit->distance, 6.0f, 1e-4f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-4f);
    EXPECT_EQ(hit->transform(), &box.transform());

    auto& ball = Make<SphereCollider>("Ball", {0, 5, 0});
    ball.radius = 0.5f;
    // A sphere stays a sphere under uneven scale and takes the largest axis: 0.5 x 3 = 1.5. Its
    // lowest point is then 5 - 1.5 = 3.5.
    ball.transform().SetLocalScale({1, 3, 1});  // radius 1.5
    hit = Physics::Raycast(Ray({0, 0, 0}, {0, 1, 0}));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 3.5f, 1e-4f);
    EXPECT_NEAR(hit->normal.y, -1.0f, 1e-4f);
    // A ray starting inside strikes nothing there.
    EXPECT_FALSE(Physics::Raycast(Ray({0, 5, 0}, {0, 1, 0})));
    // Starts above the ball's top at 6.5 and points away: what lies behind the origin doesn't
    // count.
    EXPECT_FALSE(Physics::Raycast(Ray({0, 7, 0}, {0, 1, 0})));
}

TEST_F(PhysicsTest, RaycastAllListsEveryHitNearestFirst) {
    // Created first but farthest away, so creation order would give a different list.
    Make<SphereCollider>("C", {0, 0, 9});
    Make<BoxCollider>("A", {0, 0, 3});
    Make<BoxCollider>("B", {0, 0, 6});
    Make<BoxCollider>("Aside", {4, 0, 6});
    // The limit applies to the struck surface, not the centre: C's centre at 9 is beyond 8.7, but
    // its face is at 8.5. Aside is off the line.
    const auto hits = Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1}), 8.7f);
    std::vector<std::string> names;
    for (const auto& h : hits) names.push_back(h.collider->name());
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(PhysicsTest, OverlapSphereFindsTouchingCollidersOnTheMask) {
    Make<BoxCollider>("Cell", {1.4f, 0, 0});     // nearest face at x = 0.9
    Make<SphereCollider>("Coin", {0, 1.9f, 0});  // reaches down to y = 1.4
    Make<BoxCollider>("Far", {3, 0, 0});
    Make<BoxCollider>("OtherLayer", {0, 0, 0.5f}, 8);
    // Its position lies inside both query spheres, so its absence from both results comes from its
    // zero scale.
    auto& tiny = Make<SphereCollider>("Tiny", {0, -0.5f, 0});
    tiny.transform().SetLocalScale(glm::vec3(0));
    auto names = [](const std::vector<engine::Collider*>& colliders) {
        std::vector<std::string> out;
        for (const auto* c : colliders) out.push_back(c->name());
        // Sorted so that the comparison doesn't depend on the order in which the overlap lists
        // colliders.
        std::sort(out.begin(), out.end());
        return out;
    };
    // Radius 1 reaches Cell's face at 0.9 but not Coin at 1.4. OtherLayer is within reach and is
    // left out by the mask alone, as the second query, with the default mask, shows.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1.0f, ~(1 << 8))),
              (std::vector<std::string>{"Cell"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1.5f)),
              (std::vector<std::string>{"Cell", "Coin", "OtherLayer"}));
}

TEST_F(PhysicsTest, LayerNames) {
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    // The unknown name is ignored instead of spoiling the mask: 1 + 16 = 17.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Water", "Nope"}), (1 << 0) | (1 << 4));
    LayerMask::SetLayerName(31, "Cards");
    EXPECT_EQ(LayerMask::LayerToName(31), "Cards");
    // Bit 31 is the sign bit of an int, so the shift is done unsigned and then converted; the mask
    // is a negative number.
    EXPECT_EQ(LayerMask::GetMask({"Cards"}), static_cast<int>(1u << 31));
    // Layer 5 already carries the built-in name UI. Renaming it is refused with a logged error and
    // the old name stays.
    LayerMask::SetLayerName(5, "Mine");
    EXPECT_EQ(LayerMask::LayerToName(5), "UI");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Layer 5 can't be named"));
    const LayerMask mask = LayerMask::GetMask({"Water"});
    EXPECT_EQ(static_cast<int>(mask), 16);
}

}  // namespace
