/*
 * Decides whether a screen point hits a UI element. Raycast first asks for the cached shape, which
 * holds the objects above the element and its plane and area, then turns the point into local
 * space and tests it against the area. The shape is rebuilt only when the change clock or the
 * screen size shows it is out of date. Enabling and disabling put the element in and out of the
 * event system's list.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/rendering/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIRect.h"

namespace engine {
namespace {

glm::ivec2 ScreenSize() {
    return {Screen::width(), Screen::height()};
}

}  // namespace

Canvas* Graphic::canvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

UIRect* Graphic::rectTransform() const {
    return GetComponent<UIRect>();
}

float Graphic::EffectiveAlpha() const {
    return color.a * CanvasGroup::CombinedAlpha(gameObject());
}

const Graphic::HitShape& Graphic::Shape() const {
    HitShape& s = shape_;
    if (s.made && transform().UnchangedSince(s.stamp) && s.screen == ScreenSize()) return s;
    s.made = true;
    s.stamp = detail::changeClock;
    s.screen = ScreenSize();
    s.rect = rectTransform();
    const Canvas* own = canvas();
    s.root = own ? &own->rootCanvas() : nullptr;
    s.canvases.clear();
    s.groups.clear();
    // The canvases and groups are kept as pointers, not as answers: Raycast reads their enabled
    // and blocksRaycasts flags afresh on each call.
    for (const Transform* t = &transform(); t; t = t->parent()) {
        for (const Canvas* c : t->gameObject().GetComponents<Canvas>()) s.canvases.push_back(c);
        for (const CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>())
            s.groups.push_back(g);
    }
    // Plane and area keep old values here, so callers must check rect before using them.
    if (!s.rect) return s;
    s.plane = PlanePose::Of(transform());
    s.area = s.rect->rect();
    return s;
}

bool Graphic::Raycast(const glm::vec2& screen) const {
    if (!raycastTarget || !isActiveAndEnabled()) return false;
    const HitShape& s = Shape();
    if (!s.rect || !s.root || s.canvases.empty()) return false;
    for (const Canvas* c : s.canvases)
        if (!c->isActiveAndEnabled()) return false;
    for (const CanvasGroup* g : s.groups)
        if (g->enabled() && !g->blocksRaycasts) return false;
    const Canvas& root = *s.root;
    // A null camera makes the plane test cast straight along +z, which is what an overlay needs.
    const Camera* camera = root.renderMode() == RenderMode::ScreenSpaceOverlay ? nullptr
                           : root.worldCamera ? root.worldCamera.Get()
                                              : Camera::main();
    const std::optional<glm::vec2> local = s.plane.ScreenPointToLocalPoint(screen, camera);
    return local && s.area.Contains(*local);
}

void Graphic::OnEnable() {
    EventSystem::Register(*this);
    registered_ = true;
}

void Graphic::OnDisable() {
    // The event system holds plain pointers, so each registration is undone once and a disable
    // without one does nothing.
    if (!registered_) return;
    registered_ = false;
    EventSystem::Unregister(*this);
}

}  // namespace engine
