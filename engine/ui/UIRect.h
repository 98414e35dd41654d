#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>

namespace engine {

class Camera;

// An axis-aligned rectangle: its lower-left corner and its size.
struct Rect {
    glm::vec2 position{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 min() const { return position; }
    glm::vec2 max() const { return position + size; }
    glm::vec2 center() const { return position + size * 0.5f; }
    bool Contains(const glm::vec2& p) const {
        return p.x >= position.x && p.y >= position.y && p.x <= position.x + size.x &&
               p.y <= position.y + size.y;
    }
};

// The rectangle of a UI element, laid out in its parent's rectangle.
//
// The anchors are fractions of the parent's rectangle (0..1 on each axis): with both at one point
// the element keeps its own size (sizeDelta); spread apart they stretch it with the parent. The
// pivot (a fraction of the element's own rectangle) is the point that sits at the object's
// transform position. The transform stays the one truth for where the element is: the anchored
// position is the pivot's offset from the anchor point, read from and written to the transform's
// local position, and changing the anchors or the pivot keeps the anchored position.
//
// On a screen-overlay canvas one unit is one screen pixel and world positions are screen points.
class UIRect final : public Component {
public:
    glm::vec2 anchorMin() const { return anchorMin_; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    glm::vec2 pivot() const { return pivot_; }
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(const glm::vec2& anchor);
    void SetAnchorMax(const glm::vec2& anchor);
    void SetAnchors(const glm::vec2& min, const glm::vec2& max);
    void SetPivot(const glm::vec2& pivot);
    void SetSizeDelta(const glm::vec2& size);

    glm::vec2 anchoredPosition() const;
    void SetAnchoredPosition(const glm::vec2& position);
    // SetAnchors, SetSizeDelta and SetAnchoredPosition in turn, asking the parent's rectangle once.
    void Place(const glm::vec2& min, const glm::vec2& max, const glm::vec2& size,
               const glm::vec2& position);

    // The rectangle in the object's local space (the pivot at the origin). Kept from the last
    // time it was worked out while neither this object nor one above it has changed since.
    Rect rect() const;

    // The point of the element's plane under a screen point, in the element's local space. The
    // camera is the one its canvas is seen through (none for a screen-overlay canvas). None when
    // the element is scaled to nothing, its plane is edge-on, or the plane lies behind the camera.
    std::optional<glm::vec2> ScreenPointToLocalPoint(const glm::vec2& screen,
                                                     const Camera* camera) const;
    bool ContainsScreenPoint(const glm::vec2& screen, const Camera* camera) const;

private:
    // Where the anchors put the pivot, in the parent's local space (laid out in parent).
    glm::vec2 AnchorReference(const Rect& parent) const;
    // Sets the anchors and pivot, keeping the anchored position.
    void Relayout(const glm::vec2& min, const glm::vec2& max, const glm::vec2& pivot);

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 sizeDelta_{100.0f};

    struct Kept {
        bool made = false;
        std::uint64_t stamp = 0;
        glm::ivec2 screen{0};
        Rect rect;
    };
    mutable Kept kept_;
};

// An element's plane as hit tests see it: whether it is scaled to nothing, where it is, which way
// it faces, and the matrix back into its local space.
struct PlanePose {
    bool flat = false;
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f};
    glm::mat4 worldToLocal{1.0f};

    static PlanePose Of(const Transform& transform);
    // As UIRect::ScreenPointToLocalPoint.
    std::optional<glm::vec2> ScreenPointToLocalPoint(const glm::vec2& screen,
                                                     const Camera* camera) const;
};

// The rectangle an object gives its children: a screen-overlay root canvas gives the screen, an
// object with a UIRect its rectangle; none otherwise.
std::optional<Rect> LayoutRectOf(const GameObject& object);

}  // namespace engine
