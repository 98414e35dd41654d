#pragma once

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include <string_view>

namespace testing_support {

// Each component of got within tolerance of expected; what names the case in a failure.
inline void ExpectNear(const glm::vec3& got, const glm::vec3& expected, std::string_view what,
                       float tolerance = 1e-4f) {
    EXPECT_NEAR(got.x, expected.x, tolerance) << what;
    EXPECT_NEAR(got.y, expected.y, tolerance) << what;
    EXPECT_NEAR(got.z, expected.z, tolerance) << what;
}

}  // namespace testing_support
