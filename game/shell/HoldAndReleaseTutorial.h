#pragma once

#include "engine/core/Ref.h"
#include "game/framework/ScriptBase.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// The hint that asks for a held touch, then (when a scene asks for it) for letting go. Once the
// release is shown and a finger lifts, it is passed for good.
class HoldAndReleaseTutorial : public ScriptBase {
public:
    // Scene values: each hint object has a canvas group and its icon as child 0.
    engine::Ref<engine::GameObject> hold;
    engine::Ref<engine::GameObject> release;
    float requiredHoldTime = 1.0f;

    // Stored "TutorialPassed" is 1.
    static bool TutorialPassed();

    void HideHoldTutorial();
    void ActivateRelease();
    void DeactivateRelease();

protected:
    void OnEnable() override;

private:
    static void ShowHint(engine::GameObject& hint);
    static void HideHint(engine::GameObject& hint);
    static void Pulse(engine::Transform& icon);

    // Counted from the first finger-down this component saw, across touches.
    float touchBeginTime = -1.0f;
};

}  // namespace game
