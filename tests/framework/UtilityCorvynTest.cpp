/*
 * Checks the UtilityCorvyn helpers for numbers, vectors, colours, collections, physics, UI, tweens
 * and files, together with TransformRecovery snapshots. Helpers that need no scene are plain
 * tests, several of them tables of inputs and expected results walked by a loop. Those that need
 * objects, cameras or passing time use UtilityCorvynScene, whose fixture creates the objects and
 * advances the frames. The recovery tests share one path: place an item, take the snapshot,
 * disturb the item, then reset it at once or by tween and compare. Input, time scale and the
 * persistent data path are set through static calls, so they must be set before the helper that
 * reads them.
 */
#include "game/framework/TransformRecovery.h"
#include "game/framework/UtilityCorvyn.h"
#include "tests/support/EngineFixture.h"

#include <cmath>
#include <map>
#include <random>

namespace {

using game::UtilityCorvyn;

TEST(UtilityCorvyn, Numbers) {
    struct Case {
        float value, mul, expected;
    };
    // The value is divided by the multiple, rounded with halves going to the even number, and
    // multiplied back. So 2.5 gives 2 but 3.5 gives 4, 0.75 by 0.5 is 1.5 steps and gives 2 * 0.5
    // = 1, and 7.2 by 5 is 1.44 steps and gives 5.
    for (const Case& c : {Case{2.5f, 1, 2}, Case{3.5f, 1, 4}, Case{-2.5f, 1, -2},
                          Case{0.75f, 0.5f, 1}, Case{7.2f, 5, 5}})
        EXPECT_FLOAT_EQ(UtilityCorvyn::RoundTo(c.value, c.mul), c.expected)
            << c.value << " by " << c.mul;
    EXPECT_EQ(UtilityCorvyn::ToRound({2.5f, 3.5f, 0.2f}, 1), glm::vec3(2, 4, 0));
    EXPECT_EQ(UtilityCorvyn::Sign(-0.1f), -1.0f);
    // Zero has a sign of its own, 0, so callers can't count on getting just 1 or -1.
    EXPECT_EQ(UtilityCorvyn::Sign(0.0f), 0.0f);
    EXPECT_EQ(UtilityCorvyn::Sign(5), 1);
    EXPECT_FLOAT_EQ(UtilityCorvyn::Remap(15, 10, 20, 0, 100), 50);
    EXPECT_FLOAT_EQ(UtilityCorvyn::Remap(30, 10, 20, 0, 100), 200);  // not clamped
    // The point is projected onto the segment and the fraction is clamped, unlike Remap: x = 15
    // would be 1.5 and becomes 1. The sideways offset doesn't count, so {2.5, 9, 0} still gives
    // 0.25.
    EXPECT_FLOAT_EQ(UtilityCorvyn::InverseLerp({0, 0, 0}, {10, 0, 0}, {15, 3, 0}), 1);
    EXPECT_FLOAT_EQ(UtilityCorvyn::InverseLerp({0, 0, 0}, {10, 0, 0}, {2.5f, 9, 0}), 0.25f);
    // Empty ranges give the start instead of dividing by zero.
    EXPECT_EQ(UtilityCorvyn::Remap(7, 10, 10, 3, 100), 3.0f);
    EXPECT_EQ(UtilityCorvyn::InverseLerp({1, 1, 1}, {1, 1, 1}, {5, 0, 0}), 0.0f);
    EXPECT_EQ(UtilityCorvyn::ClosestPointOnLineSegment({5, 5, 0}, {0, 0, 0}, {10, 0, 0}),
              glm::vec3(5, 0, 0));
    // A segment of no length has no direction to project on, so its start is the answer.
    EXPECT_EQ(UtilityCorvyn::ClosestPointOnLineSegment({5, 5, 0}, {1, 1, 1}, {1, 1, 1}),
              glm::vec3(1, 1, 1));
    // The tolerance has to cover a last-bit float difference near 1 but not one of 0.0001.
    EXPECT_TRUE(UtilityCorvyn::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(UtilityCorvyn::Approximately(1.0f, 1.0001f));
}

TEST(UtilityCorvyn, DirectionsAndSides) {
    using Space = UtilityCorvyn::DegreeSpace;
    struct Degree {
        glm::vec3 v;
        Space space;
        float expected;
    };
    // In xy the angle runs from +x towards +y; in xz it runs from +z towards +x, so {1, 0, 0} is
    // 90 there. Negative angles wrap into 0..360: {0, -1} is -90 and gives 270. The axis outside
    // the plane is ignored, as the z of 7 shows.
    for (const Degree& c : {Degree{{0, -1, 0}, Space::xy, 270}, Degree{{0, 0, 1}, Space::xz, 0},
                            Degree{{1, 0, 0}, Space::xz, 90}, Degree{{-1, 0, 0}, Space::xz, 270},
                            Degree{{-1, 1, 0}, Space::xy, 135}, Degree{{1, -1, 7}, Space::xy, 315}})
        EXPECT_FLOAT_EQ(UtilityCorvyn::FindDegree(c.v, c.space), c.expected)
            << c.v.x << "," << c.v.y << "," << c.v.z;

    struct Side {
        const char* what;
        int got;
        int expected;
    };
    // There is no result for "on the line": such a point counts as 1 in the 2D version and as -1
    // in the xz one. The xz version also ignores height, hence the y of 9.
    const Side sides[] = {
        {"left of the line", UtilityCorvyn::SideOfLine({0, 0}, {1, 0}, {0, 1}), 1},
        {"right of the line", UtilityCorvyn::SideOfLine({0, 0}, {1, 0}, {0, -1}), -1},
        {"on the line", UtilityCorvyn::SideOfLine({0, 0}, {1, 0}, {5, 0}), 1},
        {"xz: the opposite convention",
         UtilityCorvyn::SideOfLineXZ({0, 0, 0}, {1, 0, 0}, {0, 0, 1}), -1},
        {"xz: other side", UtilityCorvyn::SideOfLineXZ({0, 0, 0}, {1, 0, 0}, {0, 9, -1}), 1},
        {"xz: on the line", UtilityCorvyn::SideOfLineXZ({0, 0, 0}, {1, 0, 0}, {3, 0, 0}), -1},
    };
    for (const Side& c : sides) EXPECT_EQ(c.got, c.expected) << c.what;
}

TEST(UtilityCorvyn, VectorHelpers) {
    struct Case {
        const char* what;
        glm::vec3 got;
        glm::vec3 expected;
    };
    // Three different components make a swapped or dropped axis visible. Each plane rotation is a
    // quarter turn that also zeroes the axis outside its plane: for xy, (1, 2, 3) becomes (y, -x,
    // 0) = (2, -1, 0).
    const glm::vec3 v{1, 2, 3};
    const Case cases[] = {
        {"RotateXYPlane", UtilityCorvyn::RotateXYPlane(v), {2, -1, 0}},
        {"RotateXZPlane", UtilityCorvyn::RotateXZPlane(v), {3, 0, -1}},
        {"RotateYZPlane", UtilityCorvyn::RotateYZPlane(v), {0, 3, -2}},
        {"V2ToX0Z", UtilityCorvyn::V2ToX0Z({1, 2}), {1, 0, 2}},
        {"_X0Z", UtilityCorvyn::_X0Z(v), {1, 0, 3}},
        {"Abs", UtilityCorvyn::Abs({-1, 2, -3}), {1, 2, 3}},
        {"SetPosX", UtilityCorvyn::SetPosX(v, 9), {9, 2, 3}},
        {"SetPosY", UtilityCorvyn::SetPosY(v, 9), {1, 9, 3}},
        {"SetPosZ", UtilityCorvyn::SetPosZ(v, 9), {1, 2, 9}},
        {"ToRound by 0.5", UtilityCorvyn::ToRound({0.75f, 1.2f, -0.25f}, 0.5f), {1, 1, 0}},
        {"closest: within the segment",
         UtilityCorvyn::ClosestPointOnLineSegment({5, 5, 0}, {0, 0, 0}, {10, 0, 0}),
         {5, 0, 0}},
        {"closest: beyond the end",
         UtilityCorvyn::ClosestPointOnLineSegment({15, 5, 0}, {0, 0, 0}, {10, 0, 0}),
         {10, 0, 0}},
        {"closest: before the start",
         UtilityCorvyn::ClosestPointOnLineSegment({-4, 1, 0}, {0, 0, 0}, {10, 0, 0}),
         {0, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
    EXPECT_EQ(UtilityCorvyn::ToXZ(v), glm::vec2(1, 3));
}

TEST(UtilityCorvyn, ParabolaPeaksAtTheMiddle) {
    // The arguments are start, end, height and the fraction of the way. Between level ends the
    // middle lies exactly the height above them, so y is 2.
    const glm::vec3 flat = UtilityCorvyn::SampleParabola({0, 0, 0}, {10, 0, 0}, 2, 0.5f);
    EXPECT_EQ(flat, glm::vec3(5, 2, 0));
    EXPECT_EQ(UtilityCorvyn::SampleParabola({0, 0, 0}, {10, 5, 0}, 2, 0), glm::vec3(0, 0, 0));
    // With ends at different heights the straight line passes y = 2.5 at the middle. Just the lift
    // above it is checked, not its exact size.
    const glm::vec3 climbing = UtilityCorvyn::SampleParabola({0, 0, 0}, {10, 5, 0}, 2, 0.5f);
    EXPECT_GT(climbing.y, 2.5f);  // lifted above the straight line
}

TEST(UtilityCorvyn, ColoursAndBounds) {
    EXPECT_EQ(UtilityCorvyn::SetAlpha({1, 0.5f, 0.2f, 1}, 0.3f), glm::vec4(1, 0.5f, 0.2f, 0.3f));
    // The two colours differ in alpha alone, which the RGB comparison ignores and the RGBA one
    // must notice.
    EXPECT_TRUE(UtilityCorvyn::CompareColorRGB({1, 0, 0, 1}, {1, 0, 0, 0}));
    EXPECT_FALSE(UtilityCorvyn::CompareColorRGBA({1, 0, 0, 1}, {1, 0, 0, 0}));
    // The box has no height on purpose, so the helpers that divide by its size meet a zero on the
    // y axis.
    const auto box = engine::Bounds::FromMinMax({0, 0, 0}, {10, 0, 4});
    EXPECT_EQ(UtilityCorvyn::ClampedPointInBounds({-5, 3, 2}, box), glm::vec3(0, 0, 2));
    // Each axis is handled apart: 5 / 10 is 0.5, and 8 / 4 would be 2 but is clamped to 1.
    EXPECT_EQ(UtilityCorvyn::GetPercentOfPointInBounds({5, 7, 8}, box),
              glm::vec3(0.5f, 0, 1));  // flat axis: 0
    // The reverse direction clamps too: a fraction of 2 on z counts as 1 and gives 4, while the
    // flat axis stays at 0 for any fraction.
    EXPECT_EQ(UtilityCorvyn::GetPointWitPercentInBounds({0.5f, 0.5f, 2}, box), glm::vec3(5, 0, 4));
    for (int i = 0; i < 20; ++i) {
        // The second argument replaces y outright, even though 7 lies outside this flat box. The
        // overload without it must stay inside on all three axes.
        const glm::vec3 p = UtilityCorvyn::GetRandomPointInBounds(box, 7);
        EXPECT_TRUE(p.x >= 0 && p.x <= 10 && p.z >= 0 && p.z <= 4 && p.y == 7);
        EXPECT_TRUE(engine::Bounds::FromMinMax({0, 0, 0}, {1, 2, 3})
                        .Contains(UtilityCorvyn::GetRandomPointInBounds(
                            engine::Bounds::FromMinMax({0, 0, 0}, {1, 2, 3}))));
        const glm::vec4 colour = UtilityCorvyn::RandomColor();
        EXPECT_TRUE(glm::all(glm::greaterThanEqual(colour, glm::vec4(0))) &&
                    glm::all(glm::lessThanEqual(colour, glm::vec4(1))) && colour.a == 1);
    }
}

TEST(UtilityCorvyn, Collections) {
    std::vector<int> seen;
    // A callback with two parameters receives a running count that starts at 1, so it can't be
    // used directly as an index.
    UtilityCorvyn::Foreach(std::vector<char>{'a', 'b', 'c'},
                           [&](int count, char) { seen.push_back(count); });
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    std::string letters;
    UtilityCorvyn::Foreach(std::vector<char>{'a', 'b', 'c'}, [&](char c) { letters += c; });
    EXPECT_EQ(letters, "abc");
    // An exception from the callback must reach the caller and not be swallowed by the loop.
    EXPECT_THROW(UtilityCorvyn::Foreach(std::vector<int>{1, 2},
                                        [](int) { throw std::runtime_error("stop"); }),
                 std::runtime_error);

    // A single item has nothing to swap with and must come through unchanged.
    std::vector<int> one{9};
    std::mt19937 rng(3);
    UtilityCorvyn::Shuffle(rng, one);
    EXPECT_EQ(one, std::vector<int>{9});
}

// Every order of four items comes out about equally often, the unchanged one included: a shuffle
// that leaves the list alone, only rotates it or never keeps an item in place fails.
TEST(UtilityCorvyn, ShuffleGivesEveryOrderEquallyOften) {
    constexpr int kRounds = 2400;  // 100 per order
    std::map<std::vector<int>, int> orders;
    // The fixed seed repeats the same number sequence on every run. The generator lives outside
    // the loop, because one seeded anew in each round would give the same order every time.
    std::mt19937 rng(3);
    for (int round = 0; round < kRounds; ++round) {
        std::vector<int> items{1, 2, 3, 4};
        UtilityCorvyn::Shuffle(rng, items);
        ++orders[items];
    }
    // The map holds only orders that occurred, so its size must be 4! = 24; an order that never
    // came up would not show in the loop below.
    EXPECT_EQ(orders.size(), 24u);
    for (const auto& [order, count] : orders) {
        // With 100 expected per order the standard deviation is about 10, so these limits lie some
        // five deviations away and leave room for ordinary chance.
        EXPECT_GT(count, 50);
        EXPECT_LT(count, 150);
    }
}

// Tests that need the engine get a suite name of their own, since GoogleTest doesn't let TEST and
// TEST_F share one suite.
class UtilityCorvynScene : public testing_support::EngineFixture {};

// An empty component is enough here, as the search needs just the position of the object it sits
// on.
class Spot : public engine::Component {};

TEST_F(UtilityCorvynScene, ClosestPointPrefersTheEarlierOfEqualItems) {
    std::vector<Spot*> spots;
    // The distances are 5, 3 and 3. The tie between the second and third must go to index 1, and
    // the farther first item shows that the search doesn't simply keep index 0.
    for (glm::vec3 p : {glm::vec3(0, 5, 0), glm::vec3(3, 0, 0), glm::vec3(-3, 0, 0)}) {
        auto& o = CreateObject("spot");
        o.transform().SetPosition(p);
        spots.push_back(&o.AddComponent<Spot>());
    }
    const auto closest = UtilityCorvyn::GetClosestPoint({0, 0, 0}, spots);
    EXPECT_EQ(closest.index, 1);
    EXPECT_FLOAT_EQ(closest.distance, 3);
    EXPECT_EQ(closest.point, glm::vec3(3, 0, 0));
    // An empty list also gives index 0, so a caller must check for emptiness before using the
    // index.
    const auto none = UtilityCorvyn::GetClosestPoint({1, 1, 1}, std::vector<Spot*>{});
    EXPECT_EQ(none.index, 0);
    EXPECT_EQ(none.point, glm::vec3(0));
}

TEST_F(UtilityCorvynScene, TransformEditsAndRecovery) {
    auto& home = CreateObject("home");
    auto& other = CreateObject("other");
    // As a child of home with a local offset of 1 on x, the item stands at (2, 2, 3) in the world.
    auto& item = CreateObject("item", &home.transform());
    home.transform().SetPosition({1, 2, 3});
    other.transform().SetPosition({-5, 0, 0});
    other.transform().SetEulerAngles({0, 90, 0});
    item.transform().SetLocalPosition({1, 0, 0});
    item.transform().SetLocalEulerAngles({10, 20, 30});

    // Setting one local angle resets the other two, so the x angle of 10 is expected to be gone.
    UtilityCorvyn::SetLocalEulerY(item.transform(), 45);
    EXPECT_NEAR(item.transform().localEulerAngles().x, 0, 1e-3);
    EXPECT_NEAR(item.transform().localEulerAngles().y, 45, 1e-3);
    UtilityCorvyn::SetPosY(item.transform(), 10);
    EXPECT_EQ(item.transform().position(), glm::vec3(2, 10, 3));

    // Taken after the edits above, so it holds home as the parent, the world position (2, 10, 3)
    // and the 45 degree turn.
    const game::TransformRecovery snapshot(item.transform());
    item.transform().SetParent(&other.transform());
    item.transform().SetPosition({100, 100, 100});
    // The reset has to bring back the parent as well as the world pose. As home isn't rotated, the
    // local y angle reads 45 again.
    snapshot.ResetWitWorldSpace();
    EXPECT_EQ(item.transform().parent(), &home.transform());
    const glm::vec3 p = item.transform().position();
    EXPECT_NEAR(p.x, 2, 1e-4);
    EXPECT_NEAR(p.y, 10, 1e-4);
    EXPECT_NEAR(p.z, 3, 1e-4);
    EXPECT_NEAR(item.transform().localEulerAngles().y, 45, 1e-3);
}

}  // namespace

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"

namespace {

TEST_F(UtilityCorvynScene, PointerRaycastsAndPlanes) {
    engine::Camera* cam = nullptr;
    Build([&] {
        auto& eye = CreateObject("Main Camera");
        eye.tag = "MainCamera";
        eye.transform().SetPosition({0, 0, -10});
        cam = &eye.AddComponent<engine::Camera>();
        auto& box = CreateObject("Box");
        // The layer must differ from the one in the mask 1 << 3 used below, or the filtered casts
        // would hit the box.
        box.layer = 8;
        box.AddComponent<engine::BoxCollider>();
    });
    engine::Input::Press(0, {540, 960});  // the screen's centre looks at the box
    Step();
    engine::RaycastHit hit;
    const engine::RaycastHit returned = UtilityCorvyn::RaycastWithCam(*cam, hit);
    ASSERT_TRUE(hit.collider);
    EXPECT_EQ(returned.collider, hit.collider);
    // The camera at z = -10 looks along +z and meets the near face of the box, half a unit in
    // front of its centre.
    EXPECT_NEAR(hit.point.z, -0.5f, 1e-4);
    EXPECT_FALSE(
        UtilityCorvyn::RaycastWithCam(*cam, 1 << 3, hit).collider);  // another layer: empty hit
    // The hit still held the box from the first cast, so a miss has to clear it and not leave the
    // old result behind.
    EXPECT_FALSE(hit.collider);

    // The arguments are the plane's normal and a point on it; the ray runs from the camera through
    // the pressed pointer.
    const glm::vec3 onFloor = UtilityCorvyn::PlaneRaycast({0, 0, 1}, {0, 0, 5}, *cam);
    EXPECT_NEAR(onFloor.z, 5, 1e-4);
    // The camera stands at z = -10, so this plane is behind it. The zero vector for a miss looks
    // the same as a real hit at the origin.
    EXPECT_EQ(UtilityCorvyn::PlaneRaycast({0, 0, 1}, {0, 0, -20}, *cam),
              glm::vec3(0));  // behind: a miss

    // This ray comes in from the left, so the hit at x = -0.5 proves that the given ray was used
    // and not the camera's own.
    const engine::Ray sideways({-5, 0, 0}, {1, 0, 0});
    EXPECT_TRUE(UtilityCorvyn::RaycastWithRay(sideways, *cam, hit).collider);
    EXPECT_NEAR(hit.point.x, -0.5f, 1e-4);
    EXPECT_FALSE(UtilityCorvyn::RaycastWithRay(sideways, *cam, 1 << 3, hit).collider);
    EXPECT_FALSE(UtilityCorvyn::RaycastWithRay(engine::Ray({-200, 0, 0}, {1, 0, 0}), *cam, hit)
                     .collider);  // beyond 100 units
}

TEST_F(UtilityCorvynScene, WorldToAnchoredPositionOnAnOverlayCanvas) {
    engine::Camera* cam = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::UIRect* rect = nullptr;
    Build([&] {
        auto& eye = CreateObject("Main Camera");
        eye.transform().SetPosition({0, 0, -10});
        cam = &eye.AddComponent<engine::Camera>();
        canvas = &CreateObject("Hud").AddComponent<engine::Canvas>();
        auto& panel = CreateObject("Panel", &canvas->transform());
        rect = &panel.AddComponent<engine::UIRect>();
        rect->SetAnchoredPosition({100, 50});  // from the screen's centre
    });
    // The world origin is seen at the screen's centre, 100 left of and 50 below the panel.
    const glm::vec2 local = UtilityCorvyn::WorldToAnchoredPosition(*rect, *canvas, *cam, {0, 0, 0});
    EXPECT_NEAR(local.x, -100, 1e-3);
    EXPECT_NEAR(local.y, -50, 1e-3);
    // A scale of zero can't be inverted, so no screen point can be turned into a local one.
    rect->transform().SetLocalScale(glm::vec3(0));
    EXPECT_EQ(UtilityCorvyn::WorldToAnchoredPosition(*rect, *canvas, *cam, {0, 0, 0}),
              glm::vec2(0));  // the conversion fails
}

TEST_F(UtilityCorvynScene, BodiesAndMaterials) {
    auto& body = CreateObject("Body").AddComponent<engine::Rigidbody>();
    body.velocity = {1, 2, 3};
    body.angularVelocity = {4, 5, 6};
    body.transform().SetEulerAngles({0, 90, 0});
    // The same body is returned by reference, which lets calls be chained.
    EXPECT_EQ(&UtilityCorvyn::ResetRb(body), &body);
    EXPECT_EQ(body.velocity, glm::vec3(0));
    EXPECT_EQ(body.angularVelocity, glm::vec3(0));
    // glm takes w first, so this is the identity: the 90 degree turn is reset along with both
    // velocities.
    EXPECT_EQ(body.transform().rotation(), glm::quat(1, 0, 0, 0));

    engine::Material mat;
    mat.color = {0.2f, 0.4f, 0.6f, 1};
    UtilityCorvyn::_SetMaterialColorAlpha(mat, 0.5f);
    EXPECT_EQ(mat.color, glm::vec4(0.2f, 0.4f, 0.6f, 0.5f));
}

}  // namespace

#include "engine/platform/Application.h"
#include "engine/rendering/SkinnedMeshRenderer.h"

#include <unistd.h>

#include <fstream>

namespace {

TEST_F(UtilityCorvynScene, TweenHelpers) {
    auto& arm = CreateObject("arm");
    arm.transform().SetLocalPosition({1, 0, 0});
    auto swing =
        UtilityCorvyn::RotateAroundTween(arm.transform(), {0, 0, 0}, {0, 1, 0}, 1, 90, 1.0f);
    RunFor(1.0f);
    // A quarter turn about y carries the arm from the x axis to the z axis at the same distance of
    // 1. The absolute value leaves the direction of the turn open.
    EXPECT_NEAR(arm.transform().localPosition().x, 0, 1e-4);
    EXPECT_NEAR(std::abs(arm.transform().localPosition().z), 1, 1e-4);
    EXPECT_FALSE(swing.IsActive());

    UtilityCorvyn::KillMine(swing);                  // already gone
    UtilityCorvyn::KillMine(engine::TweenHandle());  // none
    auto timer = UtilityCorvyn::GetEmptyTween(0.5f);
    EXPECT_TRUE(UtilityCorvyn::IsPlayingMine(timer));
    std::vector<engine::TweenHandle> mine;
    // The list receives a handle to the same tween, so killing it through the list also ends the
    // timer.
    UtilityCorvyn::AddTo(timer, mine);
    UtilityCorvyn::KillMine(mine.front());
    EXPECT_FALSE(timer.IsActive());
    EXPECT_FALSE(UtilityCorvyn::IsPlayingMine(timer));

    // The start value is applied by the call itself, before any frame has run.
    UtilityCorvyn::DOTimeScale(0.0f, 1.0f, 0.6f, engine::Ease::Linear);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // Nine frames of 1/60 second are 0.15 of the 0.6 seconds. In-out sine gives (1 - cos 45°) / 2
    // = 0.1464 there, where the requested linear ease would give 0.25.
    Step(9);  // a quarter of the way, on unscaled time: a time scale of 0 doesn't hold it
    EXPECT_NEAR(engine::Time::timeScale(), 0.1464466f, 1e-4f);  // in-out sine, whatever is asked
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);

    auto& face = CreateObject("face").AddComponent<engine::SkinnedMeshRenderer>();
    face.blendShapeWeights = {0, 0};
    UtilityCorvyn::SetBlendShape(face, 1, 100, 0.5f);
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(face.GetBlendShapeWeight(1), 100);
}

// Brings each angle to the nearest equivalent around zero: 270 becomes -90 and 359.999 becomes
// -0.001, so tiny rounding across the full circle doesn't look like a large error.
glm::vec3 Turn(const glm::vec3& degrees) {
    return {std::remainder(degrees.x, 360.0f), std::remainder(degrees.y, 360.0f),
            std::remainder(degrees.z, 360.0f)};
}

TEST_F(UtilityCorvynScene, TransformSetters) {
    auto& holder = CreateObject("holder");
    // The offset and the scale of 2 separate world from local values: local (1, 1, 1) is (12, 2,
    // 2) in the world, so a setter that works in the wrong space fails its row.
    holder.transform().SetPosition({10, 0, 0});
    holder.transform().SetLocalScale(glm::vec3(2));
    auto& item = CreateObject("item", &holder.transform());
    engine::Transform& t = item.transform();
    using Read = glm::vec3 (*)(const engine::Transform&);
    // The exact type of set also picks the right overload, since SetPosX and its siblings exist
    // for plain vectors too.
    struct Case {
        const char* what;
        void (*set)(engine::Transform&, float);
        Read read;
        glm::vec3 expected;
    };
    const Read world = [](const engine::Transform& x) { return x.position(); };
    const Read local = [](const engine::Transform& x) { return x.localPosition(); };
    const Read scale = [](const engine::Transform& x) { return x.localScale(); };
    // Angles in -180..180, so 360 reads as 0.
    const Read euler = [](const engine::Transform& x) { return Turn(x.eulerAngles()); };
    const Read localEuler = [](const engine::Transform& x) { return Turn(x.localEulerAngles()); };
    // Each row sets one component to 5, a value that none of the starting components has. The
    // world angles equal the local ones here because the holder isn't rotated.
    const Case cases[] = {
        {"SetPosX (world)", UtilityCorvyn::SetPosX, world, {5, 2, 2}},
        {"SetPosY (world)", UtilityCorvyn::SetPosY, world, {12, 5, 2}},
        {"SetPosZ (world)", UtilityCorvyn::SetPosZ, world, {12, 2, 5}},
        {"SetPosLocalX", UtilityCorvyn::SetPosLocalX, local, {5, 1, 1}},
        {"SetPosLocalY", UtilityCorvyn::SetPosLocalY, local, {1, 5, 1}},
        {"SetPosLocalZ", UtilityCorvyn::SetPosLocalZ, local, {1, 1, 5}},
        {"SetScaleX", UtilityCorvyn::SetScaleX, scale, {5, 3, 4}},
        {"SetScaleY", UtilityCorvyn::SetScaleY, scale, {2, 5, 4}},
        {"SetScaleZ", UtilityCorvyn::SetScaleZ, scale, {2, 3, 5}},
        {"SetEulerX keeps the others", UtilityCorvyn::SetEulerX, euler, {5, 20, 0}},
        {"SetEulerY keeps the others", UtilityCorvyn::SetEulerY, euler, {10, 5, 0}},
        {"SetEulerZ keeps the others", UtilityCorvyn::SetEulerZ, euler, {10, 20, 5}},
        {"SetLocalEulerX zeroes the others", UtilityCorvyn::SetLocalEulerX, localEuler, {5, 0, 0}},
        {"SetLocalEulerY zeroes the others", UtilityCorvyn::SetLocalEulerY, localEuler, {0, 5, 0}},
        {"SetLocalEulerZ zeroes the others", UtilityCorvyn::SetLocalEulerZ, localEuler, {0, 0, 5}},
    };
    for (const Case& c : cases) {
        // Every row starts from the same pose, so a setter can't pass or fail because of the row
        // before it.
        t.SetLocalPosition({1, 1, 1});
        t.SetLocalScale({2, 3, 4});
        t.SetLocalEulerAngles({10, 20, 0});
        c.set(t, 5);
        const glm::vec3 got = c.read(t);
        EXPECT_LT(glm::length(got - c.expected), 1e-3f)
            << c.what << ": " << got.x << "," << got.y << "," << got.z;
    }
}

TEST_F(UtilityCorvynScene, RecoveryInLocalSpaceOntoAnotherAndTweened) {
    auto& home = CreateObject("home");
    auto& away = CreateObject("away");
    home.transform().SetPosition({1, 2, 3});
    away.transform().SetPosition({-5, 0, 0});
    away.transform().SetEulerAngles({0, 90, 0});
    auto& item = CreateObject("item", &home.transform());
    item.transform().SetLocalPosition({1, 0, 0});
    item.transform().SetLocalEulerAngles({0, 30, 0});
    item.transform().SetLocalScale(glm::vec3(0.5f));
    // Holds the parent home, the local pose (1, 0, 0) with a 30 degree turn, and the scale of 0.5.
    // With home at (1, 2, 3) the world position is (2, 2, 3).
    const game::TransformRecovery snapshot(item.transform());

    item.transform().SetParent(&away.transform());
    item.transform().SetLocalPosition({7, 7, 7});
    item.transform().SetLocalScale(glm::vec3(3));
    // The parent has to come back as well, because the same local values under away would put the
    // item somewhere else in the world.
    snapshot.ResetWitLocalSpace();
    EXPECT_EQ(item.transform().parent(), &home.transform());
    EXPECT_EQ(item.transform().localPosition(), glm::vec3(1, 0, 0));
    EXPECT_NEAR(item.transform().localEulerAngles().y, 30, 1e-3);
    EXPECT_EQ(item.transform().localScale(), glm::vec3(0.5f));

    auto& other = CreateObject("other", &away.transform());
    // Applied to another object, the snapshot's position and rotation count in world space. The
    // object sits under the moved and turned away, so copying local values would miss (2, 2, 3).
    snapshot.SetPosRotScaleViaTransform(other.transform());
    EXPECT_EQ(other.transform().parent(), &away.transform());  // its parent stays
    EXPECT_LT(glm::length(other.transform().position() - glm::vec3(2, 2, 3)), 1e-4f);
    EXPECT_NEAR(other.transform().eulerAngles().y, 30, 1e-3);
    EXPECT_EQ(other.transform().localScale(), glm::vec3(0.5f));

    item.transform().SetParent(&away.transform());
    item.transform().SetLocalPosition({4, 4, 4});
    item.transform().SetLocalEulerAngles({0, 0, 0});
    // Local values alone are tweened, so under away the item ends at the saved local pose but not
    // at its old place in the world.
    const engine::TweenHandle move = snapshot.ResetLocalWithAnim(0.5f);
    RunFor(0.5f);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(item.transform().parent(), &away.transform());  // the tweens leave the parent alone
    EXPECT_EQ(item.transform().localPosition(), glm::vec3(1, 0, 0));
    EXPECT_NEAR(item.transform().localEulerAngles().y, 30, 1e-3);
    EXPECT_EQ(item.transform().localScale(), glm::vec3(0.5f));
}

TEST_F(UtilityCorvynScene, RecoveryTweensBackToTheSnapshot) {
    auto& item = CreateObject("item");
    item.transform().SetPosition({1, 2, 3});
    const game::TransformRecovery snapshot(item.transform());
    item.transform().SetPosition({9, 9, 9});
    item.transform().SetLocalScale({2, 2, 2});
    // The world version also brings back the scale, which was 1 when the snapshot was taken.
    auto move = snapshot.ResetWorldWithAnim(0.5f);
    EXPECT_TRUE(move.IsActive());
    RunFor(0.5f);
    EXPECT_EQ(item.transform().position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(item.transform().localScale(), glm::vec3(1));
}

TEST(UtilityCorvynFiles, DeleteJsonWithKeyRemovesOnlyTheFileOfThatName) {
    // The process id in the folder name keeps test runs at the same time from deleting each
    // other's files.
    const auto folder = std::filesystem::temp_directory_path() /
                        ("sparechange-files-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "nested");
    // Each other name is a near miss for "cards.json" or "board.json": a longer name with the same
    // ending, or the same name one folder down.
    const char* names[] = {"cards.json", "save_cards.json", "save_board.json", "nested/cards.json"};
    for (const char* name : names) std::ofstream(folder / name) << "{}";
    engine::Application::SetPersistentDataPath(folder);
    engine::LogCapture log;
    // An empty key gives a warning and must not match any file; the loop below confirms that all
    // four are still there.
    UtilityCorvyn::DeleteJsonWithKey("");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no key"));
    // A key has to equal the whole file name, so "board.json" must leave save_board.json in place.
    // A key without a file deletes nothing and doesn't throw.
    UtilityCorvyn::DeleteJsonWithKey("board.json");  // only the end of a name
    UtilityCorvyn::DeleteJsonWithKey("missing.json");
    for (const char* name : names) EXPECT_TRUE(std::filesystem::exists(folder / name)) << name;
    UtilityCorvyn::DeleteJsonWithKey("cards.json");
    EXPECT_FALSE(std::filesystem::exists(folder / "cards.json"));
    EXPECT_TRUE(std::filesystem::exists(folder / "save_cards.json"));
    EXPECT_TRUE(std::filesystem::exists(folder / "nested/cards.json")) << "only files directly in";
    std::filesystem::remove_all(folder);
}

}  // namespace
