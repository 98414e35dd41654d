#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <random>

namespace engine {

// The engine's seedable random source; the player seeds it, so runs repeat.
class Random {
public:
    static void Seed(std::uint32_t seed);
    // Whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    static float Value();
    // A point in the ball of radius 1 around the origin, every point as likely.
    static glm::vec3 InsideUnitSphere();
    static std::mt19937& Engine();
};

}  // namespace engine
