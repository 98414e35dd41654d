#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "game/framework/ScriptBase.h"

#include <memory>

namespace engine {
class MeshRenderer;
class Texture;
}  // namespace engine

namespace game {

// The television's screen: dark until someone watches, lit while they do.
class TVHandler : public ScriptBase {
public:
    // Scene values
    engine::Ref<engine::MeshRenderer> _screen;
    std::shared_ptr<engine::Texture> _texture;

    static constexpr float kFadeTime = 0.5f;

protected:
    void OnEnable() override;

private:
    void IsTVActive(bool active);

    engine::TweenHandle _tweenColor;
};

}  // namespace game
