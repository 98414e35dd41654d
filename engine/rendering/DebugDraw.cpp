/*
 * Collects debug lines and spheres in the current player's state for a development view to read.
 * There is no end-of-frame call: the first access through State() in a new frame empties both
 * lists.
 */
#include "engine/rendering/DebugDraw.h"

#include "engine/core/Player.h"

#include <cstdint>

namespace engine {
namespace {

struct DebugDrawState {
    bool enabled = false;
    std::int64_t frame = -1;
    std::vector<DebugDraw::Line> lines;
    std::vector<DebugDraw::Sphere> spheres;
};

// The state with the drawings of an earlier frame dropped.
DebugDrawState& State() {
    auto& state = Player::Current().Module<DebugDrawState>();
    if (state.frame != Time::frameCount()) {
        state.frame = Time::frameCount();
        state.lines.clear();
        state.spheres.clear();
    }
    return state;
}

bool Recording() {
    // Checks for a player first, because State() needs a current one; drawing without a player
    // does nothing.
    return Player::Exists() && State().enabled;
}

}  // namespace

bool DebugDraw::enabled() {
    // Reads the module directly instead of through State(), so asking does not drop an earlier
    // frame's drawings.
    return Player::Exists() && Player::Current().Module<DebugDrawState>().enabled;
}

void DebugDraw::SetEnabled(bool enabled) {
    State().enabled = enabled;
}

void DebugDraw::DrawLine(const glm::vec3& start, const glm::vec3& end, const glm::vec4& color) {
    if (Recording()) State().lines.push_back({start, end, color});
}

void DebugDraw::DrawSphere(const glm::vec3& center, float radius, const glm::vec4& color) {
    if (Recording()) State().spheres.push_back({center, radius, color});
}

const std::vector<DebugDraw::Line>& DebugDraw::Lines() {
    // The reference is to the live list, which the next frame's first access clears; copy it to
    // keep the drawings longer.
    return State().lines;
}

const std::vector<DebugDraw::Sphere>& DebugDraw::Spheres() {
    return State().spheres;
}

}  // namespace engine
