#include "engine/core/VectorMath.h"

#include <gtest/gtest.h>

namespace {

TEST(VectorMathTest, SignedAnglesAboutUp) {
    const glm::vec3 up{0, 1, 0};
    struct Case {
        glm::vec3 from, to;
        float degrees;
    };
    const Case cases[] = {
        {{0, 0, 1}, {1, 0, 0}, 90.0f},    // +z to +x turns right about up
        {{0, 0, 1}, {-1, 0, 0}, -90.0f},  // and to -x left
        {{0, 0, 1}, {0, 0, 1}, 0.0f},
        {{0, 0, 1}, {0, 0, -1}, 180.0f},  // straight back counts as +
        {{0, 0, 0}, {1, 0, 0}, 0.0f},     // no direction
        {{0, 0, 2}, {1, 0, 1}, 45.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(engine::SignedAngle(c.from, c.to, up), c.degrees, 1e-3f);
    EXPECT_NEAR(glm::length(engine::YawRotation(90.0f) * glm::vec3(0, 0, 1) - glm::vec3(1, 0, 0)),
                0.0f, 1e-5f);
}

TEST(VectorMathTest, SmoothDampClosesInWithoutOvershootAndCarriesItsVelocity) {
    float at = 0.0f;
    float speed = 0.0f;
    float last = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        at = engine::SmoothDamp(at, 10.0f, speed, 0.2f, 1.0f / 60);
        ASSERT_GE(at, last);
        ASSERT_LE(at, 10.0f);
        last = at;
    }
    EXPECT_NEAR(at, 10.0f, 0.05f);  // five smooth times: there
    // After a fifth of a second (one smooth time) it has come most of the way, not all.
    float early = 0.0f;
    float earlySpeed = 0.0f;
    for (int frame = 0; frame < 12; ++frame)
        early = engine::SmoothDamp(early, 10.0f, earlySpeed, 0.2f, 1.0f / 60);
    EXPECT_GT(early, 4.0f);
    EXPECT_LT(early, 8.0f);
    EXPECT_GT(earlySpeed, 0.0f);
    // A speed limit holds it back.
    float limited = 0.0f;
    float limitedSpeed = 0.0f;
    limited = engine::SmoothDamp(limited, 10.0f, limitedSpeed, 0.2f, 0.1f, 1.0f);
    EXPECT_LE(limited, 0.1f + 1e-5f);
}

TEST(VectorMathTest, VectorSmoothDampSharesOneVelocityAcrossCalls) {
    glm::vec3 velocity{0.0f};
    glm::vec3 a{0.0f};
    for (int frame = 0; frame < 120; ++frame)
        a = engine::SmoothDamp(a, {3, 0, 4}, velocity, 0.2f, 1.0f / 60);
    EXPECT_NEAR(glm::length(a - glm::vec3(3, 0, 4)), 0.0f, 1e-3f);
    // Another move that starts with that velocity moves at once, unlike one from rest.
    glm::vec3 moving = glm::vec3(1.0f, 0.0f, 0.0f);
    glm::vec3 still{0.0f};
    const glm::vec3 pushed =
        engine::SmoothDamp(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 5.0f), moving, 0.2f, 1.0f / 60);
    const glm::vec3 rested =
        engine::SmoothDamp(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 5.0f), still, 0.2f, 1.0f / 60);
    EXPECT_GT(pushed.x, 0.0f);
    EXPECT_EQ(rested.x, 0.0f);
}

}  // namespace
