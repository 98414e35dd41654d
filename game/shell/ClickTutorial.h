#pragma once

#include "engine/tween/Sequence.h"
#include "engine/tween/TweenHandle.h"
#include "game/framework/ScriptBase.h"

namespace engine {
class CanvasGroup;
}  // namespace engine

namespace game {

struct ClickTutorialParameters;

// The hint hand of the HUD: it pulses over a world point, or moves from one screen point to
// another to show a drag. Its object has a canvas group and a UI rectangle; child 0 is the hand.
class ClickTutorial : public ScriptBase {
public:
    // A ClickTutorialParameters payload moves the hand; any other payload must be a world point.
    void Show(const Payload& payload);
    void Hide();

protected:
    void OnEnable() override;

private:
    void ShowWithMoveTwoPoints(const ClickTutorialParameters& parameters);
    engine::CanvasGroup& Group();
    engine::GameObject& Hand();

    engine::Sequence sequence;
    engine::TweenHandle pulse_;
};

}  // namespace game
