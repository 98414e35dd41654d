/*
 * Finds the root and the camera of a canvas, and fits a screen-overlay root to the screen. The
 * layout size is stored when such a root is enabled and replaced only on a resolution change, so
 * the old size stays readable until the elements' positions have been saved.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/rendering/Camera.h"
#include "engine/ui/UIRect.h"

#include <utility>
#include <vector>

namespace engine {
namespace {
// Starts at 1, so a canvas that was never enabled keeps the lower 0.
std::uint64_t nextEnableOrder = 1;

// Searches from the parent, so a canvas is never taken for its own parent.
const Canvas* ParentCanvas(const Canvas& canvas) {
    const Transform* parent = canvas.transform().parent();
    return parent ? parent->gameObject().GetComponentInParent<Canvas>() : nullptr;
}

glm::vec2 ScreenSize() {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}
}  // namespace

void Canvas::SetRenderMode(RenderMode mode) {
    renderMode_ = mode;
    transform().MarkChanged();
}

bool Canvas::isRootCanvas() const {
    return ParentCanvas(*this) == nullptr;
}

const Canvas& Canvas::rootCanvas() const {
    const Canvas* root = this;
    while (const Canvas* parent = ParentCanvas(*root)) root = parent;
    return *root;
}

// A nested canvas answers with its root's mode and camera, whatever its own are set to.
Camera* Canvas::eventCamera() const {
    if (rootCanvas().renderMode() == RenderMode::ScreenSpaceOverlay) return nullptr;
    const Canvas& root = rootCanvas();
    return root.worldCamera ? root.worldCamera.Get() : Camera::main();
}

bool Canvas::DrivesItsRect() const {
    return renderMode() == RenderMode::ScreenSpaceOverlay && isRootCanvas();
}

glm::vec2 Canvas::LayoutSize() const {
    return layoutSize_.value_or(ScreenSize());
}

void Canvas::OnEnable() {
    enableOrder_ = nextEnableOrder++;
    // Added before the early return, so OnDisable can remove it in every case; the handler checks
    // for itself whether this canvas drives its rectangle.
    Screen::resolutionChanged().AddListener<&Canvas::OnResolutionChanged>(this);
    if (!DrivesItsRect()) return;
    layoutSize_ = ScreenSize();
    PlaceOnScreen();
}

void Canvas::OnDisable() {
    Screen::resolutionChanged().RemoveListener<&Canvas::OnResolutionChanged>(this);
}

void Canvas::PlaceOnScreen() {
    transform().MarkChanged();  // the layout size, even where the pose stays
    // A 1920 by 1080 screen puts the centre at (960, 540), with the origin in a corner.
    transform().SetPosition({LayoutSize() * 0.5f, 0.0f});
    transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    transform().SetLocalScale(glm::vec3(1.0f));
}

void Canvas::OnResolutionChanged() {
    if (!DrivesItsRect()) return;
    // Parents come before their children, so each element is placed in its parent's new rectangle.
    std::vector<std::pair<UIRect*, glm::vec2>> kept;
    for (UIRect* rect : gameObject().GetComponentsInChildren<UIRect>(true))
        if (&rect->gameObject() != &gameObject()) kept.emplace_back(rect, rect->anchoredPosition());
    // The positions above must be read before this line, while the old size still holds.
    layoutSize_ = ScreenSize();
    PlaceOnScreen();
    for (const auto& [rect, position] : kept) rect->SetAnchoredPosition(position);
}

}  // namespace engine
