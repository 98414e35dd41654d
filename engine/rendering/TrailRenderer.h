#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <deque>
#include <optional>

namespace engine {

// A ribbon left behind a moving object. Headless nothing is drawn: the trail keeps its points,
// each for `time` seconds after it was laid. While emitting, a point is laid where the object
// stands whenever it has moved minVertexDistance from the last one laid (faded or not). With
// autodestruct, the object is destroyed once its trail has had points and has none left.
class TrailRenderer : public Component {
public:
    struct Point {
        glm::vec3 position{0.0f};
        float laidAt = 0.0f;  // game time
    };

    // Scene values
    float time = 5.0f;
    float minVertexDistance = 0.1f;
    bool emitting = true;
    bool autodestruct = false;

    const std::deque<Point>& points() const { return points_; }
    int positionCount() const { return static_cast<int>(points_.size()); }
    void Clear() { points_.clear(); }

protected:
    void OnEnable() override;
    void OnLateUpdate() override;

private:
    void Lay();

    std::deque<Point> points_;
    std::optional<glm::vec3> lastLaid_;  // faded or not
};

}  // namespace engine
