#pragma once

#include "engine/tween/TweenHandle.h"

#include <functional>

namespace engine {
class CanvasGroup;
}  // namespace engine

namespace game {

// The HUD's panel fades: a panel takes touches only once it is fully shown and stops taking them
// as soon as it starts to hide.
namespace PanelFades {

inline constexpr float kFadeTime = 0.25f;

// Activates the panel's object and fades it in; it takes touches when the fade ends.
engine::TweenHandle Show(engine::CanvasGroup& panel, float delay = 0.0f);
// Fades the panel out and then deactivates its object (unless keepActive), then runs done.
engine::TweenHandle Hide(engine::CanvasGroup& panel, bool keepActive = false,
                         std::function<void()> done = nullptr);
// The in-game HUD: hidden at once for touches, shown again for touches once faded in.
void FadeHud(engine::CanvasGroup* hud, bool shown);

}  // namespace PanelFades

}  // namespace game
