/*
 * Serves the static fog settings from one FogState record, which State() asks the current Player
 * for at each call. No reference is kept between calls, so a change of current Player is followed
 * at once.
 */
#include "engine/rendering/RenderSettings.h"

#include "engine/core/Player.h"

namespace engine {
namespace {

struct FogState {
    bool fog = false;
    glm::vec4 colour{0.5f, 0.5f, 0.5f, 1.0f};
    float start = 0.0f;
    float end = 300.0f;
};

// Returns a reference so that setters write into the Player's record; a copy would lose the
// change.
FogState& State() {
    return Player::Current().Module<FogState>();
}

}  // namespace

bool RenderSettings::fog() {
    return State().fog;
}
void RenderSettings::SetFog(bool on) {
    State().fog = on;
}
glm::vec4 RenderSettings::fogColor() {
    return State().colour;
}
void RenderSettings::SetFogColor(const glm::vec4& colour) {
    State().colour = colour;
}
float RenderSettings::fogStartDistance() {
    return State().start;
}
void RenderSettings::SetFogStartDistance(float distance) {
    State().start = distance;
}
float RenderSettings::fogEndDistance() {
    return State().end;
}
void RenderSettings::SetFogEndDistance(float distance) {
    State().end = distance;
}

}  // namespace engine
