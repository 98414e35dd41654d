#pragma once

#include "engine/core/Component.h"

#include <memory>

namespace engine {
class RenderTexture;
}

namespace game {

// Sizes a render texture to the screen.
class GameRenderTextureSetter : public engine::Component {
public:
    // Scene values
    std::shared_ptr<engine::RenderTexture> texture;

protected:
    void OnCreate() override;
};

}  // namespace game
