/*
 * Fades a screen's material colour to white when the TV event says active and to black when it
 * does not. The handle of the last fade is kept so that a new event replaces it.
 */
#include "game/meta/TVHandler.h"

#include "engine/rendering/MeshRenderer.h"
#include "engine/tween/Tweens.h"

namespace game {
namespace {
constexpr glm::vec4 kBlack{0, 0, 0, 1};
constexpr glm::vec4 kWhite{1, 1, 1, 1};
}  // namespace

void TVHandler::OnEnable() {
    if (_screen) {
        _screen->material.SetTexture("_MainTex", _texture);
        _screen->material.color = kBlack;
    }
    AddEvent<&TVHandler::IsTVActive>(EventName::IsTVActive);
}

void TVHandler::IsTVActive(bool active) {
    _tweenColor.Kill();
    if (!_screen) return;
    // Switching on restarts from black even halfway through a fade, while switching off fades from
    // the current colour.
    if (active) _screen->material.color = kBlack;
    _tweenColor = engine::Tweens::Color(_screen->material, active ? kWhite : kBlack, kFadeTime)
                      .SetEase(engine::Ease::Linear);
}

}  // namespace game
