#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "game/framework/ScriptBase.h"

namespace engine {
class Image;
}

namespace game {

// The full-screen black fade. The bus event UIFade fades to black and back (its payload is the
// whole time); a scene that opens after the screen was left black fades in from black.
class UIFade : public ScriptBase {
public:
    // Scene values
    engine::Ref<engine::Image> fadeImage;  // full-screen black, inactive while not fading

    static constexpr float kSceneOpenFade = 2.0f;

    // The screen was last left black, or a fade to black was started.
    static bool IsBlack();

    // Each takes the whole fade time s: in clears from black in s / 2; out goes black in s / 2
    // and stays; in-out goes black in s / 2 and clears in s / 2.
    void FadeIn(float s);
    void FadeOut(float s);
    void FadeInOut(float s);

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    static void SetBlack(bool black);
    // Shows the image at startAlpha and returns its fade towards endAlpha over s / 2.
    engine::TweenHandle StartFade(float startAlpha, float endAlpha, float s);
};

}  // namespace game
