#include "bot/SceneView.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/FindObjects.h"
#include "engine/ui/EventSystem.h"
#include "game/economy/BegController.h"
#include "game/shell/SceneCamera.h"

namespace bot::SceneView {

std::optional<glm::vec2> OnScreen(const engine::Transform& object) {
    const engine::Camera* camera = game::SceneCamera::main();
    if (!camera) camera = engine::Camera::main();
    if (!camera) return std::nullopt;
    const glm::vec3 point = camera->WorldToScreenPoint(object.position());
    if (point.z <= camera->nearClipPlane) return std::nullopt;
    const glm::vec2 screen{point.x, point.y};
    const glm::vec2 size{static_cast<float>(camera->pixelWidth()),
                         static_cast<float>(camera->pixelHeight())};
    if (screen.x < 0 || screen.y < 0 || screen.x >= size.x || screen.y >= size.y)
        return std::nullopt;
    return screen;
}

bool OverUI(glm::vec2 screen) {
    return !engine::EventSystem::RaycastAll(screen).empty();
}

glm::vec2 BegSpot() {
    if (const auto* beggar = engine::FindObjectOfType<game::BegController>())
        if (auto spot = OnScreen(beggar->transform()); spot && !OverUI(*spot)) return *spot;
    return {static_cast<float>(engine::Screen::width()) * 0.5f,
            static_cast<float>(engine::Screen::height()) * 0.7f};
}

}  // namespace bot::SceneView
