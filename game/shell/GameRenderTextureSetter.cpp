/*
 * Copies the screen's size into the render texture when the component is created; a missing
 * texture is skipped.
 */
#include "game/shell/GameRenderTextureSetter.h"

#include "engine/platform/Screen.h"
#include "engine/rendering/Texture.h"

namespace game {

void GameRenderTextureSetter::OnCreate() {
    if (!texture) return;
    texture->width = engine::Screen::width();
    texture->height = engine::Screen::height();
}

}  // namespace game
