/*
 * Checks the geometry of Transform: Euler angles against quaternions, world against local poses,
 * and what reparenting keeps. Expected values are worked out here from local positions, rotations
 * and scales, or by going there and back, and are mostly compared within a tolerance. Many cases
 * share Parent, whose turn and uneven, mirrored scale bring out mistakes in the order of
 * operations that a plain parent would hide. The pose test compares exactly, so that a stale
 * remembered matrix cannot pass.
 */
#include "engine/core/Transform.h"
#include "tests/support/EngineFixture.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/string_cast.hpp>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::Transform;

// The angle between two rotations, in degrees (a quaternion and its negation are one rotation).
float DegreesBetween(const glm::quat& a, const glm::quat& b) {
    // The turn that leads from a to b. Both are normalized first, since some test quaternions are
    // not of unit length.
    const glm::quat d = glm::inverse(glm::normalize(a)) * glm::normalize(b);
    // The absolute value of w makes q and -q read as the same rotation. atan2 stays accurate for
    // small angles, where an arc cosine would not: one float step below 1 would already read as
    // about 0.04 degrees, over the 0.01 the tests allow.
    return glm::degrees(2.0f * std::atan2(glm::length(glm::vec3(d.x, d.y, d.z)), std::abs(d.w)));
}

float Wrapped(float degrees) {
    // fmod keeps the sign of its input, so -45 stays -45 and the next line makes it 315. A tiny
    // negative can round up to exactly 360, which AngleApart still reads as no distance from 0.
    const float d = std::fmod(degrees, 360.0f);
    return d < 0.0f ? d + 360.0f : d;
}

// Degrees apart on the circle.
float AngleApart(float a, float b) {
    // 350 and 10 differ by 340 here, and the shorter way round gives 20.
    const float d = std::abs(Wrapped(a) - Wrapped(b));
    return std::min(d, 360.0f - d);
}

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-4f) {
    EXPECT_LE(glm::length(a - b), tolerance) << glm::to_string(a) << " vs " << glm::to_string(b);
}

TEST(EulerTest, AnglesComeBackAsTheyWereAndRotationsAsTheyWere) {
    struct Case {
        glm::vec3 degrees;
        bool sameAngles;  // false: another triple of angles for the same rotation
    };
    // The same angles are expected back, up to full turns, while the pitch stays short of 90
    // degrees; at 89.95 y and z must still come out apart. At 90 they turn about the same axis, so
    // {90, 30, 40} cannot be told from other triples, while {90, 0, 0} has no roll to fold away. A
    // pitch of 135 goes past the pole and has another triple for the same rotation.
    const Case cases[] = {
        {{0, 0, 0}, true},        {{10, 20, 30}, true},      {{-45, 170, -120}, true},
        {{80, -30, 200}, true},   {{89, 30, 40}, true},      {{89.5f, 30, 40}, true},
        {{89.95f, 30, 40}, true}, {{-89.5f, 10, -60}, true}, {{90, 30, 40}, false},
        {{-90, 30, 40}, false},   {{90, 0, 0}, true},        {{135, 10, 20}, false},
        {{0, 720, -360}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(glm::to_string(c.degrees));
        const glm::quat q = engine::EulerToQuat(c.degrees);
        const glm::vec3 back = engine::QuatToEuler(q);
        // Holds for every case, including those whose angles change, because the rotation must
        // survive even where the triple does not.
        EXPECT_LT(DegreesBetween(engine::EulerToQuat(back), q), 0.01f);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
            if (c.sameAngles) {
                EXPECT_LT(AngleApart(back[i], c.degrees[i]), 0.01f) << i;
            }
        }
        // Straight up or down the roll is folded into y.
        if (std::abs(std::abs(c.degrees.x) - 90.0f) < 1e-3f) {
            EXPECT_EQ(back.z, 0.0f);
        }
    }
}

TEST(EulerTest, QuaternionsComeBackAsTheSameRotation) {
    // glm::quat takes w first, so {0, 1, 0, 0} is a half turn about x.
    const glm::quat quaternions[] = {
        {1, 0, 0, 0},
        {0, 1, 0, 0},
        {0, 0, 1, 0},
        {0, 0, 0, 1},
        {0.5f, 0.5f, 0.5f, 0.5f},
        {0.7071068f, 0.7071068f, 0, 0},   // pitch of 90 degrees
        {0.7071068f, -0.7071068f, 0, 0},  // and of -90
        {0.3f, -0.8f, 0.1f, 0.5f},        // not of unit length
        {-0.2f, 0.4f, -0.6f, 0.66f},
    };
    for (const glm::quat& q : quaternions) {
        SCOPED_TRACE(glm::to_string(q));
        // Compares rotations and not components, because the way back may give the negated
        // quaternion, and a unit one for an input that was not.
        EXPECT_LT(DegreesBetween(engine::EulerToQuat(engine::QuatToEuler(q)), q), 0.01f);
    }
}

class TransformTest : public testing_support::EngineFixture {
protected:
    // A parent that is moved, turned and scaled unevenly (mirrored on z).
    Transform& Parent() {
        // The scale differs on each axis and is negative on z, so scaling after turning instead of
        // before it would give visibly different points.
        Transform& parent = CreateObject("Parent").transform();
        parent.SetLocalPosition({3.0f, -2.0f, 5.0f});
        parent.SetLocalEulerAngles({0.0f, 90.0f, 30.0f});
        parent.SetLocalScale({2.0f, 0.5f, -1.0f});
        return parent;
    }
    Transform& Child(Transform* parent) {
        Transform& child = CreateObject("Child", parent).transform();
        child.SetLocalPosition({1.0f, 2.0f, 3.0f});
        child.SetLocalEulerAngles({10.0f, 20.0f, 30.0f});
        child.SetLocalScale({1.0f, 3.0f, 2.0f});
        return child;
    }
};

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
    struct Case {
        const char* name;
        bool fromParent;
        bool toParent;
        bool worldPositionStays;
    };
    const Case cases[] = {
        {"onto a parent, keeping the world pose", false, true, true},
        {"onto a parent, keeping the local pose", false, true, false},
        {"off a parent, keeping the world pose", true, false, true},
        {"off a parent, keeping the local pose", true, false, false},
    };
    Transform& parent = Parent();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new child, so a pose changed by one case cannot leak into the next; the
        // parent is shared and is not altered.
        Transform& child = Child(c.fromParent ? &parent : nullptr);
        const glm::vec3 position = child.position();
        const glm::quat rotation = child.rotation();
        const glm::vec3 scale = child.lossyScale();
        const glm::vec3 localPosition = child.localPosition();
        const glm::quat localRotation = child.localRotation();
        const glm::vec3 localScale = child.localScale();

        // To keep the world scale, the local one has to be divided by the parent's: a child of
        // scale (1, 3, 2) put under (2, 0.5, -1) ends with (0.5, 6, -2).
        child.SetParent(c.toParent ? &parent : nullptr, c.worldPositionStays);
        EXPECT_EQ(child.parent(), c.toParent ? &parent : nullptr);
        if (c.worldPositionStays) {
            ExpectNear(child.position(), position);
            EXPECT_LT(DegreesBetween(child.rotation(), rotation), 0.01f);
            ExpectNear(child.lossyScale(), scale);
        } else {
            // Exact, unlike the world branch: nothing needs working out when the local pose is
            // kept, so no rounding is allowed.
            EXPECT_EQ(child.localPosition(), localPosition);
            EXPECT_EQ(child.localRotation(), localRotation);
            EXPECT_EQ(child.localScale(), localScale);
        }
    }
}

TEST_F(TransformTest, PointsAndDirectionsComeBackThroughTheHierarchy) {
    Transform& child = Child(&Parent());
    const glm::vec3 points[] = {{0, 0, 0}, {1, 0, 0}, {0, -4, 2.5f}, {100, 50, -75}};
    for (const glm::vec3& p : points) {
        SCOPED_TRACE(glm::to_string(p));
        // The looser tolerance leaves room for float rounding, which grows with the size of the
        // points, here up to 100 units.
        ExpectNear(child.InverseTransformPoint(child.TransformPoint(p)), p, 1e-3f);
        ExpectNear(child.TransformPoint(child.InverseTransformPoint(p)), p, 1e-3f);
        ExpectNear(child.InverseTransformDirection(child.TransformDirection(p)), p, 1e-3f);
        // A point is scaled, turned and moved by each transform in turn, the child's first.
        const Transform& parent = *child.parent();
        // For the origin this is just the child's local position (1, 2, 3). The next step scales
        // that by the parent to (2, 1, -3), then turns and moves it.
        const glm::vec3 inParent =
            child.localPosition() + child.localRotation() * (child.localScale() * p);
        const glm::vec3 inWorld =
            parent.localPosition() + parent.localRotation() * (parent.localScale() * inParent);
        ExpectNear(child.TransformPoint(p), inWorld, 1e-3f);
    }
    ExpectNear(child.TransformPoint({0, 0, 0}), child.position());
    ExpectNear(child.TransformDirection({0, 0, 1}), child.forward());
}

// The world matrix built level by level from the root, as nothing remembered it.
glm::mat4 FromTheRoot(const Transform& t) {
    // Read from right to left: scale, then turn, then move. The test compares the result with ==,
    // so the factors must keep this order and grouping; float products can differ in their last
    // bits when regrouped.
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), t.localPosition()) *
                            glm::mat4_cast(t.localRotation()) *
                            glm::scale(glm::mat4(1.0f), t.localScale());
    return t.parent() ? FromTheRoot(*t.parent()) * local : local;
}

// A world pose read once is read again after any change above it, exactly as worked out anew.
TEST_F(TransformTest, WorldPosesFollowEveryChangeUpTheHierarchy) {
    auto& top = CreateObject("Top").transform();
    auto& middle = CreateObject("Middle", &top).transform();
    auto& other = CreateObject("Other").transform();
    auto& leaf = CreateObject("Leaf", &middle).transform();
    // The changes build on one another, so their order matters: "the old parent moved" tests
    // something because the leaf has left middle by then. The first entry changes nothing and
    // gives the poses a first read before anything moves.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"as made", [] {}},
        {"the top moved",
         [&] {
             top.SetLocalPosition({1, 2, 3});
         }},
        {"the middle turned",
         [&] { middle.SetLocalRotation(glm::angleAxis(0.7f, glm::vec3(0, 1, 0))); }},
        {"the top scaled",
         [&] {
             top.SetLocalScale({2, 0.5f, 1});
         }},
        {"the leaf moved",
         [&] {
             leaf.SetPosition({4, 5, 6});
         }},
        {"the leaf under another parent", [&] { leaf.SetParent(&other, false); }},
        {"that parent moved",
         [&] {
             other.SetLocalPosition({-3, 0, 1});
         }},
        {"the old parent moved",
         [&] {
             middle.SetLocalPosition({9, 9, 9});
         }},
        {"the leaf back", [&] { leaf.SetParent(&middle); }},
        {"the leaf at the root", [&] { leaf.SetParent(nullptr); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        change();
        // The first read has to notice the change, and the second, with nothing changed in
        // between, must give the same answer. These reads also leave behind poses that the next
        // change has to make out of date.
        for (int read = 0; read < 2; ++read) {
            EXPECT_EQ(leaf.localToWorldMatrix(), FromTheRoot(leaf));
            EXPECT_EQ(leaf.position(), leaf.parent()
                                           ? glm::vec3(FromTheRoot(*leaf.parent()) *
                                                       glm::vec4(leaf.localPosition(), 1.0f))
                                           : leaf.localPosition());
            // middle is read each time as well, so it is checked even while the leaf hangs under
            // another parent.
            EXPECT_EQ(middle.localToWorldMatrix(), FromTheRoot(middle));
        }
    }
}

// A board shown by growing from scale 0: a piece placed on it while it is flat must not
// take a NaN position.
TEST_F(TransformTest, APointPlacedUnderAFlatParentStaysFinite) {
    Transform& parent = Parent();
    // Flat on x and z: going from world to local would divide by zero on those axes, and the test
    // expects 0 there instead of an infinity or NaN.
    parent.SetLocalScale({0.0f, 0.5f, 0.0f});
    Transform& child = CreateObject("Piece", &parent).transform();
    child.SetPosition({7.0f, 1.0f, -2.0f});
    const glm::vec3 local = child.localPosition();
    EXPECT_TRUE(std::isfinite(local.x) && std::isfinite(local.y) && std::isfinite(local.z))
        << glm::to_string(local);
    EXPECT_EQ(local.x, 0.0f);
    EXPECT_EQ(local.z, 0.0f);
    // The axis that is not flat still maps the point there and back.
    parent.SetLocalScale({2.0f, 0.5f, -1.0f});
    ExpectNear(parent.InverseTransformPoint(parent.TransformPoint(local)), local, 1e-4f);
}

// The eye sits under the turned and mirrored parent, so LookAt has to reach a world direction
// through a parent that is not level.
TEST_F(TransformTest, LookAtFacesThePointWithTheRollOfTheUpVector) {
    struct Case {
        const char* name;
        glm::vec3 target;
        glm::vec3 up;
    };
    const Case cases[] = {
        {"ahead", {0, 1, 10}, {0, 1, 0}},
        {"behind and to the side", {-4, 3, -7}, {0, 1, 0}},
        {"straight up", {0, 9, 0}, {0, 1, 0}},
        {"straight down", {0, -9, 0}, {0, 1, 0}},
        {"with another up", {5, 1, 5}, {1, 0, 0}},
    };
    Transform& parent = Parent();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& eye = CreateObject("Eye", &parent).transform();
        eye.SetPosition({0, 1, 0});
        eye.LookAt(c.target, c.up);
        // Measured from the position the eye reports, because setting a world position under this
        // parent can leave a small rounding error.
        const glm::vec3 facing = glm::normalize(c.target - eye.position());
        EXPECT_NEAR(glm::dot(glm::normalize(eye.forward()), facing), 1.0f, 1e-5f);
        EXPECT_NEAR(glm::length(eye.rotation()), 1.0f, 1e-5f);
        // The roll: the eye's up leans toward the up vector unless it looks along it.
        if (glm::length(glm::cross(facing, c.up)) > 1e-3f) {
            EXPECT_GT(glm::dot(eye.up(), c.up), 0.0f);
        }
    }
    Transform& eye = CreateObject("Eye", &parent).transform();
    const glm::quat before = eye.rotation();
    // The direction to its own position has zero length, and normalizing that would put NaN into
    // the rotation.
    eye.LookAt(eye.position());  // nothing to look at: it stays as it was
    EXPECT_EQ(eye.rotation(), before);
}

TEST_F(TransformTest, LossyScaleMultipliesTheScalesOfTheHierarchy) {
    Transform& parent = Parent();
    Transform& child = Child(&parent);
    Transform& grandchild = CreateObject("Grandchild", &child).transform();
    grandchild.SetLocalScale({0.5f, 0.5f, 4.0f});
    ExpectNear(parent.lossyScale(), {2.0f, 0.5f, -1.0f});
    // Axis by axis with no regard to rotation: 2 * 1, 0.5 * 3 and -1 * 2. The grandchild
    // multiplies this by its own scale: 2 * 0.5, 1.5 * 0.5 and -2 * 4.
    ExpectNear(child.lossyScale(), {2.0f, 1.5f, -2.0f});
    ExpectNear(grandchild.lossyScale(), {1.0f, 0.75f, -8.0f});
    grandchild.SetParent(nullptr);  // world pose kept: its scale moves into its own
    ExpectNear(grandchild.localScale(), {1.0f, 0.75f, -8.0f});
}

}  // namespace
