/*
 * Averages target positions by weight: weight 1 at x = 0 and weight 3 at x = 4 put the group at x
 * = 3.
 */
#include "engine/cameras/CameraTargetGroup.h"

namespace engine {

void CameraTargetGroup::DoUpdate() {
    glm::vec3 sum{0.0f};
    float weights = 0.0f;
    for (const Target& member : targets) {
        if (!member.target || member.weight <= 0.0f) continue;
        sum += member.target->position() * member.weight;
        weights += member.weight;
    }
    if (weights > 0.0f) transform().SetPosition(sum / weights);
}

}  // namespace engine
