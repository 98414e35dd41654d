/*
 * Runs the transform tweens against known start and end values. A table of shortcuts feeds one
 * parameterised test, which starts the tween on a child of a skewed parent and compares the driven
 * channel half-way and at the end, then checks that other channels stayed put. Punches and shakes
 * are checked apart, since they must leave and then return to their start, and so is LookAt, whose
 * target is a point. The last test makes its own players to compare two runs from a fresh state.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "tests/support/EngineFixture.h"

#include <glm/gtx/string_cast.hpp>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::Ease;
using engine::Transform;
using engine::TweenHandle;
namespace Tweens = engine::Tweens;

enum class Channel { Position, Rotation, Scale };

// One transform shortcut: what it drives, in which space, on which axis (-1: all three), and how
// it is made to reach `end` in one second (Euler degrees for rotations).
struct Shortcut {
    // Also the test's name suffix, so it must be unique in the table and made of letters and
    // digits.
    std::string name;
    Channel channel;
    bool local;
    // Used as an index into a vec3: 0 is x, 1 is y, 2 is z.
    int axis;
    // Holds all three components even for a one-axis shortcut; the lambda passes on just the one
    // it needs, and Expected ignores the others.
    glm::vec3 end;
    // A plain function pointer, so the table's lambdas can't capture anything.
    TweenHandle (*make)(Transform&, glm::vec3);
    bool straight = true;  // half-way through a linear ease it is half-way there
};

// GoogleTest finds this by argument lookup when it prints a parameter; without it a failure would
// show the struct's raw bytes.
void PrintTo(const Shortcut& shortcut, std::ostream* os) {
    *os << shortcut.name;
}

const glm::vec3 kMove{4.0f, -3.0f, 6.0f};
const glm::vec3 kTurn{20.0f, -35.0f, 50.0f};
const glm::vec3 kGrow{1.5f, 0.25f, 3.0f};

// One row gives one test. The duration is 1 second throughout, which the test's two half-second
// runs depend on. The jumps are marked as not straight, because their arc lifts them off the line
// half-way and just their landing can be compared. The scale rows are all local, and ScaleUniform
// ends at the same value on three axes so that its single number e.x describes the whole vector.
const Shortcut kShortcuts[] = {
    {"Move", Channel::Position, false, -1, kMove,
     [](Transform& t, glm::vec3 e) { return Tweens::Move(t, e, 1.0f); }},
    {"MoveX", Channel::Position, false, 0, kMove,
     [](Transform& t, glm::vec3 e) { return Tweens::MoveX(t, e.x, 1.0f); }},
    {"MoveY", Channel::Position, false, 1, kMove,
     [](Transform& t, glm::vec3 e) { return Tweens::MoveY(t, e.y, 1.0f); }},
    {"MoveZ", Channel::Position, false, 2, kMove,
     [](Transform& t, glm::vec3 e) { return Tweens::MoveZ(t, e.z, 1.0f); }},
    {"LocalMove", Channel::Position, true, -1, kMove,
     [](Transform& t, glm::vec3 e) { return Tweens::LocalMove(t, e, 1.0f); }},
    {"LocalMoveX", Channel::Position, true, 0, kMove,
     [](Transform& t, glm::vec3 e) { return Tweens::LocalMoveX(t, e.x, 1.0f); }},
    {"LocalMoveY", Channel::Position, true, 1, kMove,
     [](Transform& t, glm::vec3 e) { return Tweens::LocalMoveY(t, e.y, 1.0f); }},
    {"LocalMoveZ", Channel::Position, true, 2, kMove,
     [](Transform& t, glm::vec3 e) { return Tweens::LocalMoveZ(t, e.z, 1.0f); }},
    {"Jump", Channel::Position, false, -1, kMove,
     [](Transform& t, glm::vec3 e) { return Tweens::Jump(t, e, 2.0f, 1, 1.0f); }, false},
    {"LocalJump", Channel::Position, true, -1, kMove,
     [](Transform& t, glm::vec3 e) { return Tweens::LocalJump(t, e, 2.0f, 1, 1.0f); }, false},
    {"Path", Channel::Position, false, -1, kMove,
     [](Transform& t, glm::vec3 e) { return Tweens::Path(t, {e}, 1.0f); }},
    {"LocalPath", Channel::Position, true, -1, kMove,
     [](Transform& t, glm::vec3 e) { return Tweens::LocalPath(t, {e}, 1.0f); }},
    {"Rotate", Channel::Rotation, false, -1, kTurn,
     [](Transform& t, glm::vec3 e) { return Tweens::Rotate(t, e, 1.0f); }},
    {"LocalRotate", Channel::Rotation, true, -1, kTurn,
     [](Transform& t, glm::vec3 e) { return Tweens::LocalRotate(t, e, 1.0f); }},
    {"RotateQuaternion", Channel::Rotation, false, -1, kTurn,
     [](Transform& t, glm::vec3 e) {
         // The target comes from the same Euler angles as the Rotate row, so the test can build
         // its expected rotation in one way for both forms.
         return Tweens::RotateQuaternion(t, engine::EulerToQuat(e), 1.0f);
     }},
    {"LocalRotateQuaternion", Channel::Rotation, true, -1, kTurn,
     [](Transform& t, glm::vec3 e) {
         return Tweens::LocalRotateQuaternion(t, engine::EulerToQuat(e), 1.0f);
     }},
    {"Scale", Channel::Scale, true, -1, kGrow,
     [](Transform& t, glm::vec3 e) { return Tweens::Scale(t, e, 1.0f); }},
    {"ScaleUniform", Channel::Scale, true, -1, glm::vec3(1.5f),
     [](Transform& t, glm::vec3 e) { return Tweens::Scale(t, e.x, 1.0f); }},
    {"ScaleX", Channel::Scale, true, 0, kGrow,
     [](Transform& t, glm::vec3 e) { return Tweens::ScaleX(t, e.x, 1.0f); }},
    {"ScaleY", Channel::Scale, true, 1, kGrow,
     [](Transform& t, glm::vec3 e) { return Tweens::ScaleY(t, e.y, 1.0f); }},
    {"ScaleZ", Channel::Scale, true, 2, kGrow,
     [](Transform& t, glm::vec3 e) { return Tweens::ScaleZ(t, e.z, 1.0f); }},
};

// Under a moved, turned and unevenly scaled parent, world and local differ on every axis.
class TransformShortcutTest : public testing_support::EngineFixture,
                              public ::testing::WithParamInterface<Shortcut> {
protected:
    TransformShortcutTest() {
        // The parent's own pose is what separates the spaces: a shortcut that wrote a world value
        // into the local position, or the reverse, would miss its end by far more than the
        // tolerance.
        Transform& parent = CreateObject("Parent").transform();
        parent.SetLocalPosition({3.0f, -2.0f, 5.0f});
        parent.SetLocalEulerAngles({0.0f, 90.0f, 30.0f});
        parent.SetLocalScale({2.0f, 0.5f, 1.0f});
        child = &CreateObject("Child", &parent).transform();
        child->SetLocalPosition({1.0f, 1.0f, 1.0f});
        child->SetLocalEulerAngles({10.0f, 20.0f, 30.0f});
        child->SetLocalScale({1.0f, 2.0f, 3.0f});
        Step();
    }

    // Reads the driven vector back in the space the tween works in. Scale is read locally whatever
    // the flag says. For rotation rows this returns a position that the test doesn't use.
    glm::vec3 Vector() const {
        const Shortcut& s = GetParam();
        if (s.channel == Channel::Scale) return child->localScale();
        return s.local ? child->localPosition() : child->position();
    }
    glm::quat Rotation() const {
        return GetParam().local ? child->localRotation() : child->rotation();
    }

    // Where the driven vector stands at `fraction` of the way: the axes not driven stay put.
    glm::vec3 Expected(glm::vec3 start, float fraction) const {
        const Shortcut& s = GetParam();
        // Take a start of (1, 1, 1), an end of (4, -3, 6) and a fraction of 0.5: along is (2.5,
        // -1, 3.5). With axis 1 just y is taken from it, giving (1, -1, 1).
        const glm::vec3 along = start + (s.end - start) * fraction;
        if (s.axis < 0) return along;
        glm::vec3 expected = start;
        expected[s.axis] = along[s.axis];
        return expected;
    }

    static void ExpectSameRotation(const glm::quat& a, const glm::quat& b) {
        // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1;
        // its absolute value accepts both.
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f)
            << glm::to_string(a) << " vs " << glm::to_string(b);
    }
    static void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(a[i], b[i], 1e-4f) << glm::to_string(a) << " vs " << glm::to_string(b);
    }

    Transform* child = nullptr;
};

TEST_P(TransformShortcutTest, DrivesItsChannelInItsSpaceOnItsAxis) {
    const Shortcut& s = GetParam();
    // The start values are read before the tween exists. They are taken in the row's own space,
    // while the local rotation, local scale and world position further down serve to show what
    // must not change.
    const glm::vec3 startVector = Vector();
    const glm::quat startRotation = Rotation();
    const glm::quat startLocalRotation = child->localRotation();
    const glm::vec3 startScale = child->localScale();
    const glm::vec3 startPosition = child->position();

    // Linear easing makes half the time half the distance, which both mid-point checks assume.
    s.make(*child, s.end).SetEase(Ease::Linear);
    RunFor(0.5f);
    if (s.channel == Channel::Rotation) {
        // The mid-point is expected on the shortest arc between the two rotations, not at the
        // average of their Euler angles.
        ExpectSameRotation(Rotation(), glm::slerp(startRotation, engine::EulerToQuat(s.end), 0.5f));
    } else if (s.straight) {
        ExpectNear(Vector(), Expected(startVector, 0.5f));
    }

    RunFor(0.5f);
    // A full second has passed, so the tween must be gone and not just standing at its end.
    EXPECT_FALSE(Tweens::IsTweening(*child));
    if (s.channel == Channel::Rotation) {
        ExpectSameRotation(Rotation(), engine::EulerToQuat(s.end));
        // Turning the child must not shift it in the world.
        ExpectNear(child->position(), startPosition);
    } else {
        ExpectNear(Vector(), Expected(startVector, 1.0f));
        // Moves and scales must leave the local rotation alone, for world-space moves too.
        ExpectSameRotation(child->localRotation(), startLocalRotation);
    }
    if (s.channel != Channel::Scale) ExpectNear(child->localScale(), startScale);
}

INSTANTIATE_TEST_SUITE_P(Shortcuts, TransformShortcutTest, ::testing::ValuesIn(kShortcuts),
                         [](const ::testing::TestParamInfo<Shortcut>& shortcut) {
                             // Names the tests after their row, so a failure shows the shortcut
                             // and not an index.
                             return shortcut.param.name;
                         });

class TransformOffsetShortcutTest : public testing_support::EngineFixture {};

TEST_F(TransformOffsetShortcutTest, PunchesAndShakesOfEveryChannelEndWhereTheyBegan) {
    using Make = TweenHandle (*)(Transform&);
    // All six run for half a second; the vector is the strength per axis, and for shakes it comes
    // after the duration.
    const std::pair<const char*, Make> offsets[] = {
        {"PunchPosition",
         [](Transform& t) {
             return Tweens::PunchPosition(t, {1, 2, 3}, 0.5f);
         }},
        {"PunchRotation",
         [](Transform& t) {
             return Tweens::PunchRotation(t, {30, 0, 45}, 0.5f);
         }},
        {"PunchScale",
         [](Transform& t) {
             return Tweens::PunchScale(t, {0.5f, 1, 0}, 0.5f);
         }},
        {"ShakePosition",
         [](Transform& t) {
             return Tweens::ShakePosition(t, 0.5f, {1, 1, 1});
         }},
        {"ShakeRotation",
         [](Transform& t) {
             return Tweens::ShakeRotation(t, 0.5f, {20, 20, 20});
         }},
        {"ShakeScale",
         [](Transform& t) {
             return Tweens::ShakeScale(t, 0.5f, {1, 1, 1});
         }},
    };
    Transform& parent = CreateObject("Parent").transform();
    parent.SetLocalEulerAngles({0.0f, 45.0f, 0.0f});
    parent.SetLocalScale({2.0f, 1.0f, 0.5f});
    for (const auto& [name, make] : offsets) {
        SCOPED_TRACE(name);
        // A fresh object for each tween, so one that failed to return to its start can't spoil the
        // checks of the next.
        Transform& t = CreateObject(name, &parent).transform();
        t.SetLocalPosition({1, 2, 3});
        t.SetLocalEulerAngles({10, 20, 30});
        t.SetLocalScale({1, 2, 3});
        const glm::quat rotation = t.localRotation();
        make(t);
        Step(10);
        // Part-way through, at least one channel must have left its start; without this a tween
        // that did nothing would pass the checks below.
        EXPECT_TRUE(t.localPosition() != glm::vec3(1, 2, 3) || t.localRotation() != rotation ||
                    t.localScale() != glm::vec3(1, 2, 3));
        RunFor(0.5f);
        // Compared exactly, not within a tolerance: the end has to give back the start value
        // itself, so rounding left over from adding and removing offsets would fail.
        EXPECT_EQ(t.localPosition(), glm::vec3(1, 2, 3));
        EXPECT_EQ(t.localRotation(), rotation);
        EXPECT_EQ(t.localScale(), glm::vec3(1, 2, 3));
    }
}

TEST_F(TransformOffsetShortcutTest, LookAtTurnsToFaceAWorldPointUnderATurnedParent) {
    Transform& parent = CreateObject("Parent").transform();
    // The parent's quarter turn separates world from local facing. The target is level with the
    // eye, so a turn that ignored the parent would end 90 degrees off and bring the dot product
    // below from 1 to 0.
    parent.SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    Transform& t = CreateObject("Eye", &parent).transform();
    t.SetLocalPosition({0, 1, 0});
    const glm::vec3 target{5.0f, 1.0f, 5.0f};
    Tweens::LookAt(t, target, 0.5f);
    RunFor(0.5f);
    const glm::vec3 facing = glm::normalize(target - t.position());
    EXPECT_NEAR(glm::dot(t.forward(), facing), 1.0f, 1e-5f);
}

}  // namespace

// A shake draws from a generator of the run's own: a new player shakes as the first one did.
TEST(ShakeRandomTest, EveryRunShakesAlike) {
    const auto shakeOnce = [] {
        // Local to the lambda, so the first player is gone before the second is made and the two
        // runs share no player.
        engine::Player player;
        Transform& t = engine::GameObject::Create("Shaken").transform();
        Tweens::ShakePosition(t, 1.0f, {1, 1, 1});
        std::vector<glm::vec3> path;
        for (int frame = 0; frame < 20; ++frame) {
            // A fixed frame time keeps the runs comparable. Twenty frames are a third of a second,
            // so the samples all fall inside the one-second shake.
            player.Step(1.0f / 60.0f);
            path.push_back(t.localPosition());
        }
        return path;
    };
    const std::vector<glm::vec3> first = shakeOnce();
    // Exact equality, so the same random draws must come in the same order on both runs.
    EXPECT_EQ(shakeOnce(), first);
}
