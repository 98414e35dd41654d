#pragma once

#include "engine/core/Ref.h"
#include "game/framework/ScriptBase.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
}  // namespace engine

namespace game {

// The HUD's begging meter: visible while the player begs, filled as the meter, trembling and
// captioned by how full it is.
class BegBar : public ScriptBase {
public:
    // Scene values
    engine::Ref<engine::Image> fillImg;
    engine::Ref<engine::GameObject> maxText;
    engine::Ref<engine::GameObject> tryHarderText;
    engine::Ref<engine::GameObject> tapToBegText;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    engine::Ref<engine::CanvasGroup> canvasGroup_;
    float offset_ = 0.0f;
    float customTime_ = 0.0f;
};

}  // namespace game
