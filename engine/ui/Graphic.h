#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UIRect.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class Canvas;
class CanvasGroup;

// A visible UI element (an image, a text label). It is hit by the pointer when it is a raycast
// target, enabled on an active object, under canvases that are all enabled, not under a canvas
// group that lets touches through, and the point is inside its object's UIRect (an element
// without a UIRect has no area).
class Graphic : public Component {
public:
    // Scene values
    glm::vec4 color{1.0f};
    bool raycastTarget = true;

    // The nearest canvas above the element (its own object included); null when there is none.
    Canvas* canvas() const;
    UIRect* rectTransform() const;
    // The colour's alpha times the alpha of every canvas group above.
    float EffectiveAlpha() const;
    // Whether the pointer at this screen point hits the element.
    bool Raycast(const glm::vec2& screen) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // What a hit test reads of the element and the objects above it, kept until one of them
    // changes (a pose, a rectangle, a component) or the screen does.
    struct HitShape {
        bool made = false;
        std::uint64_t stamp = 0;
        glm::ivec2 screen{0};
        const UIRect* rect = nullptr;
        const Canvas* root = nullptr;  // the root of the nearest canvas
        std::vector<const Canvas*> canvases;
        std::vector<const CanvasGroup*> groups;
        PlanePose plane;
        Rect area;
    };
    const HitShape& Shape() const;

    bool registered_ = false;
    mutable HitShape shape_;
};

}  // namespace engine
