#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <limits>

namespace engine {

// The unsigned angle between two vectors in degrees; 0 when either is (almost) zero.
float Angle(const glm::vec3& from, const glm::vec3& to);
// The angle about the axis that turns `from` toward `to`, in degrees: the unsigned angle, signed
// + when axis · (from x to) is at least 0.
float SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis);
// A rotation of the degrees about the world up axis.
glm::quat YawRotation(float degrees);

// Moves `current` toward `target` as a critically damped spring that would arrive in about
// smoothTime seconds, no faster than maxSpeed; `velocity` carries the spring's speed from call to
// call (the caller keeps it). It never overshoots the target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = std::numeric_limits<float>::infinity());
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                     float smoothTime, float deltaTime,
                     float maxSpeed = std::numeric_limits<float>::infinity());

}  // namespace engine
