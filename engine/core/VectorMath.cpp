/*
 * Measures angles between vectors in degrees and eases values toward a target with a damped
 * spring. SignedAngle takes its size from Angle and adds only the sign. Both SmoothDamp forms run
 * the same spring step, with the falloff from Decay, and leave the speed in the caller's velocity
 * for the next call.
 */
#include "engine/core/VectorMath.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kTiny = 1e-15f;

// The spring's decay over one step: a polynomial fit of e^-x.
float Decay(float omega, float deltaTime) {
    const float x = omega * deltaTime;
    return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}

}  // namespace

float Angle(const glm::vec3& from, const glm::vec3& to) {
    const float lengths = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (lengths < kTiny) return 0.0f;
    // Rounding can push the quotient for parallel vectors just past 1, where acos would give NaN.
    const float cosine = std::clamp(glm::dot(from, to) / lengths, -1.0f, 1.0f);
    return glm::degrees(std::acos(cosine));
}

float SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis) {
    const float angle = Angle(from, to);
    // A zero cross product, as for exactly opposite vectors, counts as positive, so the result is
    // 180 and not -180.
    return glm::dot(axis, glm::cross(from, to)) >= 0.0f ? angle : -angle;
}

glm::quat YawRotation(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    // Keeps omega finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float decay = Decay(omega, deltaTime);
    const float maxChange = maxSpeed * smoothTime;
    const float change = std::clamp(current - target, -maxChange, maxChange);
    // The speed limit pulls the goal closer: from 10 toward 0 with maxSpeed 2 and smoothTime 1,
    // change is 2 and the spring aims at 8.
    const float goal = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float next = goal + (change + temp) * decay;
    // Past the target: stop there.
    if ((target - current > 0.0f) == (next > target)) {
        next = target;
        velocity = 0.0f;
    }
    return next;
}

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                     float smoothTime, float deltaTime, float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float decay = Decay(omega, deltaTime);
    glm::vec3 change = current - target;
    const float maxChange = maxSpeed * smoothTime;
    // Shortens the vector as a whole; clamping each axis alone would bend the path.
    if (const float length = glm::length(change); length > maxChange) change *= maxChange / length;
    const glm::vec3 goal = current - change;
    const glm::vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    glm::vec3 next = goal + (change + temp) * decay;
    // Past the target: stop there.
    if (glm::dot(target - current, next - target) > 0.0f) {
        next = target;
        velocity = glm::vec3(0.0f);
    }
    return next;
}

}  // namespace engine
