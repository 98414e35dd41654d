#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>

namespace engine {

class Camera;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

// The root of a group of UI elements. Elements are drawn, and hit, only under an enabled canvas
// on an active object. Canvases are stacked by sorting order (higher on top; among equal orders
// the one enabled later), elements inside one canvas by hierarchy order (later on top).
//
// A screen-overlay root canvas covers the screen: it sits at the screen's centre, its rectangle is
// the screen, and when the resolution changes it lays its elements out again so that each keeps
// its anchored position.
class Canvas final : public Component {
public:
    // Scene values
    int sortingOrder = 0;     // root canvases only; a nested canvas draws with its root
    Ref<Camera> worldCamera;  // the camera a world-space canvas is seen through (the main camera
                              // when unset)

    RenderMode renderMode() const { return renderMode_; }
    // Marks the object changed: the mode decides whether the canvas lays out its elements.
    void SetRenderMode(RenderMode mode);

    bool isRootCanvas() const;
    const Canvas& rootCanvas() const;
    // The camera that turns screen points into this canvas's space; none for a screen overlay.
    Camera* eventCamera() const;

    bool DrivesItsRect() const;
    glm::vec2 LayoutSize() const;
    // Later-enabled canvases stack above earlier ones of the same sorting order.
    std::uint64_t enableOrder() const { return enableOrder_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnResolutionChanged();
    void PlaceOnScreen();

    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    std::optional<glm::vec2> layoutSize_;
    std::uint64_t enableOrder_ = 0;
};

}  // namespace engine
