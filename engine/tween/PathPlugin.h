#pragma once

#include "engine/tween/TweenPlugin.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class Transform;

enum class PathType {
    Linear,      // straight lines between the points
    CatmullRom,  // a smooth curve through the points
};

// How a path tween faces along its path.
enum class PathMode {
    Full3D,     // looks along the path in all three dimensions
    TopDown2D,  // turns only about the vertical axis
};

// Moves a transform from where it stands through the given points at an even speed. The path is
// measured with `resolution` samples per segment; waypoint i is points[i].
class PathPlugin final : public TweenPlugin {
public:
    PathPlugin(Transform& transform, std::vector<glm::vec3> points, PathType type, PathMode mode,
               int resolution, bool local);

    void Startup(bool relative) override;
    bool ApplyFrom(bool, const TweenValue*) override { return false; }
    float Distance() const override { return length_; }
    void Render(float eased, int increments, bool snapping) override;
    std::span<const float> WaypointDistances() const override { return waypoints_; }
    float Travelled() const override { return travelled_; }
    bool SetLookAhead(float lookAhead) override;

    // The point at a distance along the path (clamped to the path).
    glm::vec3 PointAt(float distance) const;

private:
    glm::vec3 Curve(int segment, float t) const;
    glm::vec3 Node(int index) const;
    void Face(float distance);

    Transform* transform_;
    std::vector<glm::vec3> points_;
    PathType type_;
    PathMode mode_;
    int resolution_;
    bool local_;
    float lookAhead_ = -1.0f;       // below 0: keeps its rotation
    std::vector<glm::vec3> nodes_;  // the start position, then the points
    std::vector<float> lengths_;    // path length at every sample
    std::vector<float> waypoints_;  // path length at every point
    float length_ = 0.0f;
    float travelled_ = 0.0f;
};

}  // namespace engine
