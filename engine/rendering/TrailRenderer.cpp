/*
 * Ages the trail's points and lays new ones at each late update, with a first chance to lay one on
 * enable.
 */
#include "engine/rendering/TrailRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

void TrailRenderer::OnEnable() {
    if (emitting) Lay();
}

void TrailRenderer::OnLateUpdate() {
    // The oldest point is at the front, so expiry stops at the first young one: laid at 2 with
    // time 5, a point goes at 7.
    const float now = Time::time();
    while (!points_.empty() && now - points_.front().laidAt >= time) points_.pop_front();
    // Laid before the autodestruct check, so an object that moved far enough this frame has a
    // point and survives.
    if (emitting) Lay();
    if (autodestruct && lastLaid_ && points_.empty() && !gameObject().IsDestroyRequested())
        Destroy(gameObject());
}

void TrailRenderer::Lay() {
    const glm::vec3 at = transform().position();
    if (lastLaid_ && glm::distance(*lastLaid_, at) < minVertexDistance) return;
    points_.push_back({at, Time::time()});
    lastLaid_ = at;
}

}  // namespace engine
