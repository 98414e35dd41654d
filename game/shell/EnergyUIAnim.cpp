/*
 * On EnergyCollected, launches one icon burst from the pickup's world position, projected through
 * the scene camera.
 */
#include "game/shell/EnergyUIAnim.h"

#include "engine/rendering/Camera.h"
#include "game/shell/SceneCamera.h"

namespace game {

void EnergyUIAnim::OnEnable() {
    AddEvent<&EnergyUIAnim::PlayAnim>(EventName::EnergyCollected);
}

void EnergyUIAnim::PlayAnim() {
    engine::Camera* camera = SceneCamera::main();
    // Must precede TakeBurst, which clears BeginWorldPosition.
    const glm::vec2 viewport =
        camera ? glm::vec2(camera->WorldToViewportPoint(BeginWorldPosition())) : glm::vec2(0.0f);
    IconBurst burst = TakeBurst(camera, viewport);
    burst.fillIcons = true;
    burst.Play();
}

}  // namespace game
