/*
 * Draws every value from one shared generator, so the order and number of calls after a Seed
 * decide each result.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {
std::mt19937& Generator() {
    static std::mt19937 generator(1);
    return generator;
}
}  // namespace

void Random::Seed(std::uint32_t seed) {
    Generator().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    // Returns without drawing, so an empty range leaves the sequence where it was.
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Generator());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

float Random::Value() {
    // The largest draws round up to 2^32 as floats, as the divisor does, so exactly 1 can come
    // out.
    return static_cast<float>(Generator()() - Generator().min()) /
           static_cast<float>(Generator().max() - Generator().min());
}

glm::vec3 Random::InsideUnitSphere() {
    // Drawn in the cube and kept when inside: uniform, and about half the draws pass.
    for (;;) {
        // Braces evaluate left to right, which fixes which draw becomes x, y and z.
        const glm::vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

std::mt19937& Random::Engine() {
    return Generator();
}

}  // namespace engine
