#pragma once

#include "engine/core/Component.h"

namespace engine {

class GameObject;

// Fades, locks or lets touches through a whole UI subtree. Groups nest: alphas multiply, and an
// element is interactable or hit only when every enabled group above it (its own included) allows.
class CanvasGroup : public Component {
public:
    // Scene values
    bool interactable = true;
    bool blocksRaycasts = true;

    float alpha() const { return alpha_; }
    void SetAlpha(float alpha);  // clamped to 0..1

    // The combined effect of the enabled groups on an object and its parents.
    static float CombinedAlpha(const GameObject& object);
    static bool AllowInteraction(const GameObject& object);
    static bool AllowRaycasts(const GameObject& object);

private:
    float alpha_ = 1.0f;
};

}  // namespace engine
