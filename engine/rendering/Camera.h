#pragma once

#include "engine/core/Component.h"
#include "engine/core/ListenerList.h"
#include "engine/physics/Ray.h"

#include <glm/glm.hpp>

#include <memory>

namespace engine {

class RenderTexture;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// A camera looking down its object's forward (+z) axis onto the whole screen.
//
// Viewport points run from (0, 0) at the bottom left to (1, 1) at the top right; screen points
// are pixels with the same origin. The z of a viewport or screen point is the depth in world
// units along the camera's forward axis.
class Camera : public Component {
public:
    // Scene values
    float fieldOfView = 60.0f;  // vertical, in degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view's height in world units
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    glm::vec4 backgroundColor{0.19f, 0.3f, 0.47f, 0.0f};
    float depth = 0.0f;    // cameras render from the lowest depth up
    int cullingMask = -1;  // the layers it renders
    // Where it renders instead of the screen; its pixel size is then the texture's.
    std::shared_ptr<RenderTexture> targetTexture;

    // The first enabled camera on an active object tagged "MainCamera"; null when there is none.
    static Camera* main();

    // Draws one picture: the pre-render listeners, the drawing, the post-render listeners. The
    // host calls it once a frame for each camera; headless nothing draws, and the fog the
    // drawing saw is kept.
    void Render();
    ListenerList<> onPreRender;
    ListenerList<> onPostRender;
    bool lastRenderHadFog() const { return lastRenderHadFog_; }

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    // From the near plane through the screen point (only x and y are used).
    Ray ScreenPointToRay(const glm::vec3& screen) const;
    Ray ViewportPointToRay(const glm::vec3& viewport) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool RendersToTexture() const;
    bool lastRenderHadFog_ = false;
    // Half the view's width and height at depth 1 (perspective) or in world units (orthographic).
    glm::vec2 HalfExtent() const;
};

}  // namespace engine
