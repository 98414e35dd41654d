/*
 * Converts points between world, viewport and screen space, and keeps the list of enabled cameras
 * from which main() picks. The conversions all pass through viewport space: HalfExtent gives the
 * size of the view, and the pixel size comes from the target texture or the screen. Rays are built
 * from the same conversions, so picking agrees with projection.
 */
#include "engine/rendering/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/platform/Screen.h"
#include "engine/rendering/RenderSettings.h"
#include "engine/rendering/Texture.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The enabled cameras, in the order they were enabled.
struct CameraList {
    // Not owned: OnEnable adds a camera and OnDisable takes it out, so the list holds no disabled
    // one.
    std::vector<Camera*> cameras;
};

CameraList& Cameras() {
    return Player::Current().Module<CameraList>();
}

// Keeps a point on the camera's plane from dividing by zero; the sign says which side it is on.
float SafeDepth(float depth) {
    constexpr float kMin = 1e-6f;
    if (std::abs(depth) >= kMin) return depth;
    return depth < 0.0f ? -kMin : kMin;
}

}  // namespace

void Camera::Render() {
    onPreRender.Invoke();
    // Read between the two listener lists, so fog switched by a pre-render listener is seen, and a
    // post-render listener can restore it without changing the record.
    lastRenderHadFog_ = RenderSettings::fog();
    onPostRender.Invoke();
}

Camera* Camera::main() {
    // With several tagged cameras, the one enabled earliest wins; disabling and enabling it again
    // moves it to the back.
    for (Camera* camera : Cameras().cameras)
        if (camera->gameObject().CompareTag("MainCamera")) return camera;
    return nullptr;
}

void Camera::OnEnable() {
    Cameras().cameras.push_back(this);
}

void Camera::OnDisable() {
    std::erase(Cameras().cameras, this);
}

bool Camera::RendersToTexture() const {
    // A texture without a positive size falls back to the screen, which also keeps aspect() from
    // dividing by zero.
    return targetTexture && targetTexture->width > 0 && targetTexture->height > 0;
}

int Camera::pixelWidth() const {
    return RendersToTexture() ? targetTexture->width : Screen::width();
}

int Camera::pixelHeight() const {
    return RendersToTexture() ? targetTexture->height : Screen::height();
}

float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

glm::vec2 Camera::HalfExtent() const {
    const float halfHeight =
        orthographic ? orthographicSize : std::tan(glm::radians(fieldOfView) * 0.5f);
    return {halfHeight * aspect(), halfHeight};
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    // Only position and rotation are undone, so the object's scale does not affect the view.
    const glm::vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
    // The perspective view widens with depth: at field of view 60 and depth 10 the half height is
    // about 5.77, so a point 5.77 above the axis lands at y = 1.
    const glm::vec2 extent = HalfExtent() * (orthographic ? 1.0f : SafeDepth(local.z));
    return {0.5f + 0.5f * local.x / extent.x, 0.5f + 0.5f * local.y / extent.y, local.z};
}

// The inverse of WorldToViewportPoint; viewport.z has to carry the depth. In perspective a depth
// of 0 gives the camera's own position whatever x and y are.
glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    const glm::vec2 extent = HalfExtent() * (orthographic ? 1.0f : viewport.z);
    const glm::vec3 local{(viewport.x * 2.0f - 1.0f) * extent.x,
                          (viewport.y * 2.0f - 1.0f) * extent.y, viewport.z};
    return transform().position() + transform().rotation() * local;
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
    return {screen.x / static_cast<float>(pixelWidth()),
            screen.y / static_cast<float>(pixelHeight()), screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
    return {viewport.x * static_cast<float>(pixelWidth()),
            viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const glm::vec3& viewport) const {
    const glm::vec3 origin = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    // Orthographic rays run parallel and differ only in origin; perspective rays fan out from the
    // camera's position.
    if (orthographic) return Ray(origin, transform().forward());
    return Ray(origin, origin - transform().position());
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace engine
