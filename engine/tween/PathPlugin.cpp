/*
 * Moves a transform along a path by distance travelled instead of by curve parameter, which keeps
 * the speed even. Startup samples the curve into a table of running lengths; Render turns the
 * eased value into a distance, and PointAt searches the table and hands a segment and parameter to
 * Curve. Startup must run before Render, and resolution_ must stay as it was then, because table
 * indices are split by it.
 */
#include "engine/tween/PathPlugin.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformPlugins.h"

#include <algorithm>

namespace engine {

PathPlugin::PathPlugin(Transform& transform, std::vector<glm::vec3> points, PathType type,
                       PathMode mode, int resolution, bool local)
    : transform_(&transform),
      points_(std::move(points)),
      type_(type),
      mode_(mode),
      resolution_(type == PathType::Linear ? 1 : std::max(resolution, 1)),
      local_(local) {}

bool PathPlugin::SetLookAhead(float lookAhead) {
    // The lower bound keeps the value above zero: Render takes a negative one as facing switched
    // off, and Face needs two distinct points.
    lookAhead_ = std::max(lookAhead, 0.0001f);
    return true;
}

void PathPlugin::Startup(bool relative) {
    const glm::vec3 start = local_ ? transform_->localPosition() : transform_->position();
    nodes_.clear();
    nodes_.push_back(start);
    // Relative points are each offset from the start, not from the point before.
    for (const glm::vec3& p : points_) nodes_.push_back(relative ? start + p : p);
    const int segments = static_cast<int>(nodes_.size()) - 1;
    lengths_.assign(1, 0.0f);
    waypoints_.clear();
    glm::vec3 previous = start;
    for (int s = 0; s < segments; ++s) {
        for (int k = 1; k <= resolution_; ++k) {
            const glm::vec3 p = Curve(s, static_cast<float>(k) / static_cast<float>(resolution_));
            lengths_.push_back(lengths_.back() + glm::length(p - previous));
            previous = p;
        }
        waypoints_.push_back(lengths_.back());
    }
    length_ = lengths_.back();
}

glm::vec3 PathPlugin::Node(int index) const {
    // Clamping repeats the end nodes, which gives Curve the outer neighbours missing at the first
    // and last segment.
    return nodes_[static_cast<std::size_t>(
        std::clamp(index, 0, static_cast<int>(nodes_.size()) - 1))];
}

glm::vec3 PathPlugin::Curve(int segment, float t) const {
    const glm::vec3 p1 = Node(segment);
    const glm::vec3 p2 = Node(segment + 1);
    if (type_ == PathType::Linear) return p1 + (p2 - p1) * t;
    const glm::vec3 p0 = Node(segment - 1);
    const glm::vec3 p3 = Node(segment + 2);
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

glm::vec3 PathPlugin::PointAt(float distance) const {
    if (nodes_.size() < 2 || distance <= 0.0f)
        return nodes_.empty() ? glm::vec3(0.0f) : nodes_.front();
    if (distance >= length_) return nodes_.back();
    // Here 0 < distance < length_, so a larger entry exists and it isn't the first. Equal lengths
    // left by coincident points are passed over.
    const auto above = std::upper_bound(lengths_.begin(), lengths_.end(), distance);
    const int sample = static_cast<int>(above - lengths_.begin()) - 1;
    const float from = lengths_[static_cast<std::size_t>(sample)];
    const float span = *above - from;
    const float within = span > 0.0f ? (distance - from) / span : 0.0f;
    // With resolution_ 4, sample 6 and within 0.5 give segment 1 and t = (2 + 0.5) / 4 = 0.625.
    const int segment = sample / resolution_;
    const float t =
        (static_cast<float>(sample % resolution_) + within) / static_cast<float>(resolution_);
    return Curve(segment, t);
}

void PathPlugin::Render(float eased, int increments, bool snapping) {
    travelled_ = std::clamp(eased, 0.0f, 1.0f) * length_;
    glm::vec3 p = PointAt(travelled_);
    // Each increment shifts the path by its start-to-end displacement, so a pass begins where the
    // previous one ended.
    if (increments != 0) p += (nodes_.back() - nodes_.front()) * static_cast<float>(increments);
    if (snapping) p = glm::round(p);
    if (local_)
        transform_->SetLocalPosition(p);
    else
        transform_->SetPosition(p);
    if (lookAhead_ >= 0.0f) Face(travelled_);
}

void PathPlugin::Face(float distance) {
    const float ahead = lookAhead_ * length_;
    glm::vec3 direction = PointAt(distance + ahead) - PointAt(distance);
    // At the path's end the point ahead is clamped to the same place, so the direction comes from
    // the stretch behind.
    if (glm::length(direction) < 1e-6f) direction = PointAt(distance) - PointAt(distance - ahead);
    if (mode_ == PathMode::TopDown2D) direction.y = 0.0f;
    if (glm::length(direction) < 1e-6f) return;
    const glm::quat facing = LookRotation(direction);
    if (local_)
        transform_->SetLocalRotation(facing);
    else
        transform_->SetRotation(facing);
}

}  // namespace engine
