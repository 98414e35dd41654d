/*
 * Checks how rigid bodies answer forces, blasts, drag and constraints, how a walker's jump depends
 * on its body, and how evenly random points fill a sphere. Body tests build a scene, act on it,
 * then run simulated time with RunFor, where 0.02 s is one physics step. Velocity changes are read
 * straight after the call, before time runs, while forces and accelerations show up after the next
 * step. Pointers taken inside Build are used after it returns, so components have to stay at their
 * addresses.
 */
#include "engine/core/Random.h"
#include "engine/input/WalkInput.h"
#include "engine/physics/PhysicsStep.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/EngineFixture.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace {

using engine::ForceMode;
using engine::Rigidbody;
class BodyMotionTest : public testing_support::EngineFixture {
protected:
    // Gravity and angular drag are switched off so that a measured velocity or spin comes from
    // what the test did. Mass and linear drag keep their defaults unless a test sets them.
    Rigidbody& FloatingBody(const char* name) {
        auto& body = CreateObject(name).AddComponent<Rigidbody>();
        body.useGravity = false;
        body.angularDrag = 0.0f;
        return body;
    }
};

TEST_F(BodyMotionTest, ForcesChangeVelocityByTheirModeAndKinematicBodiesTakeNone) {
    // Both results follow from the mode. VelocityChange gives 4 at once and Impulse 4 / 2 = 2 at
    // once; Acceleration waits for the step and gives 4 x 0.02 = 0.08, and Force is divided by
    // mass as well, 4 / 2 x 0.02 = 0.04.
    struct Case {
        ForceMode mode;
        glm::vec3 afterAdd;   // mass 2, (0, 0, 4) given
        glm::vec3 afterStep;  // after one step of 0.02 s
    };
    const Case cases[] = {
        {ForceMode::VelocityChange, {0, 0, 4}, {0, 0, 4}},
        {ForceMode::Impulse, {0, 0, 2}, {0, 0, 2}},
        {ForceMode::Acceleration, {0, 0, 0}, {0, 0, 0.08f}},
        {ForceMode::Force, {0, 0, 0}, {0, 0, 0.04f}},
    };
    std::vector<Rigidbody*> bodies;
    Rigidbody* held = nullptr;
    Build([&] {
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            bodies.push_back(&FloatingBody("Body"));
            bodies.back()->mass = 2.0f;
        }
        held = &FloatingBody("Held");
        held->isKinematic = true;
    });
    engine::PhysicsStep::Require();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        bodies[i]->AddForce({0, 0, 4}, cases[i].mode);
        // The torque about y has the same size as the force, and its result is held to the same
        // column: an impulse of 4 on mass 2 has to give a spin of 2.
        bodies[i]->AddTorque({0, 4, 0}, cases[i].mode);
        EXPECT_NEAR(bodies[i]->velocity.z, cases[i].afterAdd.z, 1e-5f) << i;
        EXPECT_NEAR(bodies[i]->angularVelocity.y, cases[i].afterAdd.z, 1e-5f) << i;
    }
    // VelocityChange is the mode to try here, since it acts on a free body without waiting for a
    // step; a kinematic body that accepted it would show 4 immediately.
    held->AddForce({0, 0, 4}, ForceMode::VelocityChange);
    EXPECT_EQ(held->velocity, glm::vec3(0.0f));
    RunFor(0.02f);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_NEAR(bodies[i]->velocity.z, cases[i].afterStep.z, 1e-5f) << i;
    // A force lasts one step only.
    RunFor(0.02f);
    // Index 3 is the Force row. Had the force been kept for the second step, the velocity would
    // read 0.08.
    EXPECT_NEAR(bodies[3]->velocity.z, 0.04f, 1e-5f);
}

// Velocity changes from a blast of 10 at the origin with radius 4, by where the body stands.
TEST_F(BodyMotionTest, AnExplosionPushesAwayFadingToNothingAtItsRadius) {
    // The push is 10 x (1 - distance / 4) along the line from the centre to the body. A positive
    // upwards value first lowers the centre by that much, so a body at (0, 3, 0) with upwards 1 is
    // measured from (0, -1, 0), a distance of 4, and gets nothing.
    struct Case {
        glm::vec3 at;
        float upwards;
        glm::vec3 pushed;
    };
    const Case cases[] = {
        {{1, 0, 0}, 0.0f, {7.5f, 0, 0}},  // a quarter of the radius out: three quarters
        {{0, 0, -2}, 0.0f, {0, 0, -5}},   // halfway
        {{0, 0, 0}, 0.0f, {0, 10, 0}},    // at the centre: straight up, in full
        {{0, 3, 0}, 1.0f, {0, 0, 0}},     // the lowered centre puts it at the radius
        {{5, 0, 0}, 0.0f, {0, 0, 0}},     // beyond the radius
        {{0, 0, 2}, 2.0f, {0, 0, 0}},     // lifted: along (0, 2, 2) from the lowered centre
    };
    std::vector<Rigidbody*> bodies;
    Build([&] {
        for (const Case& c : cases) {
            bodies.push_back(&FloatingBody("Shard"));
            bodies.back()->transform().SetPosition(c.at);
        }
    });
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        bodies[i]->AddExplosionForce(10.0f, glm::vec3(0.0f), 4.0f, cases[i].upwards,
                                     ForceMode::VelocityChange);
        // Index 5 is tied to the last row of the table, whose pushed value is not read, so the row
        // has to keep its place. From the lowered centre (0, -2, 0) the offset is (0, 2, 2) and
        // the distance sqrt(8), about 2.83; the fade is about 0.293 and the push 2.93, shared
        // equally by y and z at about 2.07 each.
        if (i == 5) {
            const float fade = 1.0f - std::sqrt(8.0f) / 4.0f;
            EXPECT_NEAR(bodies[i]->velocity.y, 10.0f * fade / std::sqrt(2.0f), 1e-4f);
            EXPECT_NEAR(bodies[i]->velocity.z, bodies[i]->velocity.y, 1e-5f);
            continue;
        }
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(bodies[i]->velocity[axis], cases[i].pushed[axis], 1e-4f) << i;
    }
    // As a force it acts over the next step, by mass.
    auto& heavy = FloatingBody("Heavy");
    heavy.mass = 5.0f;
    heavy.transform().SetPosition({2, 0, 0});
    engine::PhysicsStep::Require();
    // The omitted arguments have to mean no lift and ForceMode::Force. At distance 2 of radius 100
    // the blast keeps 0.98 of 250, which is 245; over mass 5 for one step that gives 245 / 5 x
    // 0.02 = 0.98.
    heavy.AddExplosionForce(250.0f, glm::vec3(0.0f), 100.0f);
    // Still zero here, because a force is held until the step applies it.
    EXPECT_EQ(heavy.velocity, glm::vec3(0.0f));
    RunFor(0.02f);
    EXPECT_NEAR(heavy.velocity.x, 250.0f * 0.98f / 5.0f * 0.02f, 1e-4f);
}

// Three bodies share one second of simulation, 50 steps, each showing a different rule: spin turns
// the pose, spin is capped, and frozen axes neither move nor turn.
TEST_F(BodyMotionTest, TheStepTurnsFreeBodiesByTheirSpinWithinItsMaximumAndOnTheirFreeAxes) {
    Rigidbody* spinning = nullptr;
    Rigidbody* fast = nullptr;
    Rigidbody* frozen = nullptr;
    Build([&] {
        spinning = &FloatingBody("Spinning");
        // Angular velocity is in radians per second, hence the conversion.
        spinning->angularVelocity = {0, glm::radians(90.0f), 0};
        fast = &FloatingBody("Fast");
        // Has to lie above the default maxAngularVelocity, or the cap checked below would not come
        // into play.
        fast->angularVelocity = {0, 0, 100.0f};
        frozen = &FloatingBody("Frozen");
        frozen->angularVelocity = {1, 1, 0};
        frozen->velocity = {1, 1, 0};
        // The flags combine as bits. The velocities given above include both frozen axes on
        // purpose, so the step has something to remove there, while x movement and y spin have to
        // survive.
        frozen->constraints = engine::FreezeRotationX | engine::FreezePositionY;
    });
    engine::PhysicsStep::Require();
    RunFor(1.0f);
    // A quarter turn about up in one second takes +z to +x.
    const glm::vec3 forward = spinning->transform().forward();
    EXPECT_NEAR(forward.x, 1.0f, 1e-3f);
    EXPECT_NEAR(forward.z, 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(fast->angularVelocity), fast->maxAngularVelocity, 1e-4f);
    // Exact zero, not merely small: the step clears spin on a frozen axis instead of just leaving
    // it out of the pose.
    EXPECT_EQ(frozen->angularVelocity.x, 0.0f);
    EXPECT_NEAR(frozen->transform().position().x, 1.0f, 1e-4f);
    EXPECT_EQ(frozen->transform().position().y, 0.0f);
    EXPECT_NEAR(frozen->transform().up().y, 1.0f, 1e-4f);  // turned about y only
    // A spin of 1 radian per second for one second turns forward by 1 radian, so its x is sin(1),
    // about 0.841.
    EXPECT_NEAR(frozen->transform().forward().x, std::sin(1.0f), 1e-3f);
}

TEST_F(BodyMotionTest, DragSlowsABodyAndACopyTakesEverySettingButThePose) {
    Rigidbody* from = nullptr;
    Rigidbody* to = nullptr;
    Build([&] {
        from = &FloatingBody("From");
        from->velocity = {2, 0, 0};
        from->drag = 5.0f;
        from->mass = 3.0f;
        from->useGravity = true;
        from->isKinematic = true;
        from->constraints = engine::FreezeRotationY;
        from->sleepThreshold = 0.5f;
        from->maxAngularVelocity = 12.0f;
        from->maxDepenetrationVelocity = 4.0f;
        from->collisionDetectionMode = engine::CollisionDetectionMode::Continuous;
        from->interpolation = engine::RigidbodyInterpolation::Interpolate;
        from->solverIterations = 9;
        from->solverVelocityIterations = 3;
        from->angularVelocity = {0, 1, 0};
        from->transform().SetPosition({5, 5, 5});
        // Made without FloatingBody, so it starts from the component's own defaults and the values
        // compared below have to come from the copy.
        to = &CreateObject("To").AddComponent<Rigidbody>();
    });
    to->CopySettingsFrom(*from);
    EXPECT_EQ(to->mass, 3.0f);
    EXPECT_EQ(to->drag, 5.0f);
    EXPECT_TRUE(to->useGravity && to->isKinematic);
    EXPECT_EQ(to->constraints, engine::FreezeRotationY);
    EXPECT_EQ(to->velocity, glm::vec3(2, 0, 0));
    EXPECT_EQ(to->angularVelocity, glm::vec3(0, 1, 0));
    EXPECT_EQ(to->sleepThreshold, 0.5f);
    EXPECT_EQ(to->maxAngularVelocity, 12.0f);
    EXPECT_EQ(to->maxDepenetrationVelocity, 4.0f);
    EXPECT_EQ(to->collisionDetectionMode, engine::CollisionDetectionMode::Continuous);
    EXPECT_EQ(to->interpolation, engine::RigidbodyInterpolation::Interpolate);
    EXPECT_EQ(to->solverIterations, 9);
    EXPECT_EQ(to->solverVelocityIterations, 3);
    // The source stands at (5, 5, 5), so staying at the origin shows that the position was left
    // out, although both velocities were copied.
    EXPECT_EQ(to->transform().position(), glm::vec3(0.0f));

    // These two were set for the copy; the drag check wants a free body with no pull but its own
    // drag.
    from->isKinematic = false;
    from->useGravity = false;
    engine::PhysicsStep::Require();
    RunFor(0.02f);
    EXPECT_NEAR(from->velocity.x, 2.0f * 0.9f, 1e-5f);  // 1 - 5 x 0.02
}

// No time is run, so gravity can't alter the result and exact comparison works. The jump writes
// jumpSpeed straight into the body's y velocity.
TEST_F(BodyMotionTest, AWalkerJumpsOnlyWithAFreeBody) {
    engine::WalkInput* free = nullptr;
    engine::WalkInput* held = nullptr;
    engine::WalkInput* bodiless = nullptr;
    Build([&] {
        auto& a = CreateObject("Free");
        a.AddComponent<Rigidbody>();
        free = &a.AddComponent<engine::WalkInput>();
        auto& b = CreateObject("Held");
        b.AddComponent<Rigidbody>().isKinematic = true;
        held = &b.AddComponent<engine::WalkInput>();
        bodiless = &CreateObject("Bodiless").AddComponent<engine::WalkInput>();
    });
    free->Jump();
    held->Jump();
    // Has no expectation of its own: a walker without a body passes by getting through the call.
    bodiless->Jump();
    EXPECT_EQ(free->GetComponent<Rigidbody>()->velocity.y, free->jumpSpeed);
    EXPECT_EQ(held->GetComponent<Rigidbody>()->velocity.y, 0.0f);
}

TEST(RandomTest, PointsInsideTheUnitSphereFillItEvenly) {
    // A fixed seed repeats the same draws on each run, so the statistical limits below can't fail
    // by chance from one run to the next.
    engine::Random::Seed(7);
    glm::vec3 sum{0.0f};
    int outerHalf = 0;
    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i) {
        const glm::vec3 p = engine::Random::InsideUnitSphere();
        ASSERT_LE(glm::length(p), 1.0f + 1e-6f);
        sum += p;
        // Volume grows with the cube of the radius, so half of it lies beyond cbrt(0.5), about
        // 0.794. Radii drawn evenly from 0 to 1 would put only about 21% of the points out there,
        // and points on the surface 100%; the centred mean alone would notice neither.
        if (glm::length(p) > std::cbrt(0.5f)) ++outerHalf;  // the outer half of the volume
    }
    EXPECT_LT(glm::length(sum / static_cast<float>(kDraws)), 0.05f);
    EXPECT_NEAR(static_cast<float>(outerHalf) / kDraws, 0.5f, 0.04f);
}

// Pushed straight away from the centre, less the farther out, nothing past the radius; the
// centre itself pushes up and a radius of 0 does not fall off.
TEST_F(BodyMotionTest, AnExplosionPushesAwayFromItsCentreFallingOffToItsRadius) {
    struct Case {
        glm::vec3 at;
        float radius;
        glm::vec3 velocity;  // mass 1, force 10 as a velocity change
    };
    const Case cases[] = {
        {{0, 0, 0}, 4.0f, {0, 10, 0}},     {{2, 0, 0}, 4.0f, {5, 0, 0}},
        {{0, 0, -3}, 4.0f, {0, 0, -2.5f}}, {{5, 0, 0}, 4.0f, {0, 0, 0}},
        {{0, 8, 0}, 0.0f, {0, 10, 0}},
    };
    std::vector<Rigidbody*> bodies;
    Build([&] {
        for (const Case& c : cases) {
            bodies.push_back(&FloatingBody("Shard"));
            bodies.back()->transform().SetPosition(c.at);
        }
    });
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // With radius 4 a body at distance 3 keeps 1 - 3 / 4 of 10, which is 2.5. Radius 0 has to
        // bypass that division: the body 8 away still gets the full 10.
        bodies[i]->AddExplosionForce(10.0f, {0, 0, 0}, cases[i].radius, 0.0f,
                                     ForceMode::VelocityChange);
        EXPECT_LT(glm::distance(bodies[i]->velocity, cases[i].velocity), 1e-4f) << i;
    }
}
}  // namespace
