#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIRect.h"

namespace engine {
namespace {

bool UnderShownCanvases(const GameObject& object) {
    bool any = false;
    for (const Transform* t = &object.transform(); t; t = t->parent())
        for (const Canvas* canvas : t->gameObject().GetComponents<Canvas>()) {
            if (!canvas->isActiveAndEnabled()) return false;
            any = true;
        }
    return any;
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

bool Graphic::Raycast(const glm::vec2& screen) const {
    if (!raycastTarget || !isActiveAndEnabled()) return false;
    const UIRect* rect = rectTransform();
    const Canvas* own = canvas();
    if (!rect || !own || !UnderShownCanvases(gameObject())) return false;
    if (!CanvasGroup::AllowRaycasts(gameObject())) return false;
    return rect->ContainsScreenPoint(screen, own->eventCamera());
}

void Graphic::OnEnable() {
    EventSystem::Register(*this);
    registered_ = true;
}

void Graphic::OnDisable() {
    if (!registered_) return;
    registered_ = false;
    EventSystem::Unregister(*this);
}

}  // namespace engine
