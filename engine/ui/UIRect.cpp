/*
 * Works out UI rectangles from the parent's rectangle and maps screen points into them. Sizes flow
 * down: rect() asks the direct parent for its rectangle, which may ask its own parent in turn, and
 * each level caches its answer. Positions are not stored here but read from and written to the
 * transform, relative to the point the anchors give. Hit tests cast a ray onto the element's plane
 * and compare the local point with the rectangle.
 */
#include "engine/ui/UIRect.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/rendering/Camera.h"
#include "engine/ui/Canvas.h"

#include <cmath>

namespace engine {

namespace {

// The screen-sized rectangle of a canvas that drives its rectangle, centred on it.
Rect DrivenRect(const Canvas& canvas) {
    const glm::vec2 size = canvas.LayoutSize();
    return {-size * 0.5f, size};
}

}  // namespace

std::optional<Rect> LayoutRectOf(const GameObject& object) {
    // A UIRect answers for a canvas on its object too.
    if (const UIRect* rect = object.GetComponent<UIRect>()) return rect->rect();
    if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas->DrivesItsRect())
        return DrivenRect(*canvas);
    return std::nullopt;
}

namespace {

Rect ParentRect(const Transform& transform) {
    // Only the direct parent is asked. Without one, or when it has no layout rectangle, the result
    // is an empty rectangle at the origin, so anchors add nothing and the size is sizeDelta alone.
    const Transform* parent = transform.parent();
    if (!parent) return {};
    return LayoutRectOf(parent->gameObject()).value_or(Rect{});
}

}  // namespace

void UIRect::SetAnchorMin(const glm::vec2& anchor) {
    SetAnchors(anchor, anchorMax_);
}

void UIRect::SetAnchorMax(const glm::vec2& anchor) {
    SetAnchors(anchorMin_, anchor);
}

void UIRect::SetAnchors(const glm::vec2& min, const glm::vec2& max) {
    Relayout(min, max, pivot_);
}

void UIRect::SetPivot(const glm::vec2& pivot) {
    Relayout(anchorMin_, anchorMax_, pivot);
}

void UIRect::Relayout(const glm::vec2& min, const glm::vec2& max, const glm::vec2& pivot) {
    const Rect parent = ParentRect(transform());
    // The offset must be taken with the old anchors, before they are overwritten. In a parent
    // spanning -100 to 100, a centred element at x 10 has offset 10; moving both anchors to 1
    // moves the reference from 0 to 100 and the element to 110.
    const glm::vec2 kept = glm::vec2(transform().localPosition()) - AnchorReference(parent);
    anchorMin_ = min;
    anchorMax_ = max;
    pivot_ = pivot;
    const glm::vec2 local = AnchorReference(parent) + kept;
    transform().SetLocalPosition({local.x, local.y, transform().localPosition().z});
}

void UIRect::SetSizeDelta(const glm::vec2& size) {
    sizeDelta_ = size;
    // The size is not part of the transform, so the change must be marked by hand or cached
    // rectangles and hit shapes would stay stale.
    transform().MarkChanged();
}

glm::vec2 UIRect::AnchorReference(const Rect& parent) const {
    // The pivot picks the point between the two anchors: anchors 0 and 1 with pivot 0.25 in a
    // parent from -100, 200 wide, give -100 + 200 * 0.25 = -50.
    return parent.position + parent.size * glm::mix(anchorMin_, anchorMax_, pivot_);
}

glm::vec2 UIRect::anchoredPosition() const {
    return glm::vec2(transform().localPosition()) - AnchorReference(ParentRect(transform()));
}

void UIRect::SetAnchoredPosition(const glm::vec2& position) {
    const glm::vec2 local = AnchorReference(ParentRect(transform())) + position;
    transform().SetLocalPosition({local.x, local.y, transform().localPosition().z});
}

void UIRect::Place(const glm::vec2& min, const glm::vec2& max, const glm::vec2& size,
                   const glm::vec2& position) {
    // The anchors' own move is overwritten by the position, so it is not made.
    anchorMin_ = min;
    anchorMax_ = max;
    sizeDelta_ = size;
    SetAnchoredPosition(position);
}

Rect UIRect::rect() const {
    // A root canvas's size follows the screen even before the canvas is enabled.
    const glm::ivec2 screen{Screen::width(), Screen::height()};
    Kept& k = kept_;
    // The screen size is compared separately because a canvas can change size with no transform
    // changing.
    if (k.made && k.screen == screen && transform().UnchangedSince(k.stamp)) return k.rect;
    if (const Canvas* canvas = GetComponent<Canvas>(); canvas && canvas->DrivesItsRect()) {
        k.rect = DrivenRect(*canvas);
    } else {
        // In a parent 200 wide, anchors 0 and 1 with a sizeDelta of -20 give a width of 180; a
        // pivot of 0.5 then puts the left edge at -90.
        const glm::vec2 size =
            ParentRect(transform()).size * (anchorMax_ - anchorMin_) + sizeDelta_;
        k.rect = {-pivot_ * size, size};
    }
    k.made = true;
    k.stamp = detail::changeClock;
    k.screen = screen;
    return k.rect;
}

PlanePose PlanePose::Of(const Transform& transform) {
    const glm::vec3 scale = transform.lossyScale();
    // A zero x or y scale leaves no usable inverse matrix; z is not checked because the rectangle
    // has no depth.
    if (std::abs(scale.x) < 1e-6f || std::abs(scale.y) < 1e-6f) return {.flat = true};
    return {false, transform.position(), transform.forward(), transform.worldToLocalMatrix()};
}

std::optional<glm::vec2> PlanePose::ScreenPointToLocalPoint(const glm::vec2& screen,
                                                            const Camera* camera) const {
    if (flat) return std::nullopt;
    // An overlay canvas is seen straight along +z; a camera sees it through its own ray.
    const Ray ray =
        camera ? camera->ScreenPointToRay({screen, 0.0f}) : Ray({screen, 0.0f}, {0.0f, 0.0f, 1.0f});
    const float facing = glm::dot(ray.direction, normal);
    // A ray nearly parallel to the plane would make the division below blow up.
    if (std::abs(facing) < 1e-6f) return std::nullopt;
    const float along = glm::dot(position - ray.origin, normal) / facing;
    // Only a camera has a behind. An overlay ray starts at z 0, so an element at negative z is
    // still hit.
    if (camera && along < 0.0f) return std::nullopt;
    return glm::vec2(worldToLocal * glm::vec4(ray.GetPoint(along), 1.0f));
}

std::optional<glm::vec2> UIRect::ScreenPointToLocalPoint(const glm::vec2& screen,
                                                         const Camera* camera) const {
    return PlanePose::Of(transform()).ScreenPointToLocalPoint(screen, camera);
}

bool UIRect::ContainsScreenPoint(const glm::vec2& screen, const Camera* camera) const {
    const std::optional<glm::vec2> local = ScreenPointToLocalPoint(screen, camera);
    return local && rect().Contains(*local);
}

}  // namespace engine
