#pragma once

#include "engine/core/Ref.h"
#include "game/shell/FlyToCounterAnim.h"

namespace engine {
class Camera;
}  // namespace engine

namespace game {

// The burst of diamond icons that flies into the HUD counter on every diamond gain.
class DollarUIAnim : public FlyToCounterAnim<DollarUIAnim> {
public:
    // BeginWorldPosition is a screen point in pixels (the run's).
    static bool& IsScreenPos() { return Next().IsScreenPos; }

    void PlayAnim();

protected:
    void OnEnable() override;
    void OnStart() override;

private:
    engine::Ref<engine::Camera> mainCamera_;
};

}  // namespace game
