/*
 * Plays the logo fade and loads the next scene once it has ended. OnStart runs the animation,
 * which finishes in CompleteAnimation; LoadLevel waits in a routine for the flag set there, so it
 * may be called before or after the animation ends.
 */
#include "game/shell/SplashScreenManager.h"

#include "engine/tween/Tweens.h"
#include "game/shell/LevelFlow.h"

namespace game {

void SplashScreenManager::OnStart() {
    StartRoutine(AnimateLogo());
}

engine::Routine SplashScreenManager::AnimateLogo() {
    co_await engine::EndOfFrame{};
    co_await engine::EndOfFrame{};
    if (!logo) {
        // Without a logo the animation counts as complete, or LoadWhenAnimated would wait forever.
        CompleteAnimation();
        co_return;
    }
    logo->color.a = 0.0f;
    engine::Ref<SplashScreenManager> self(this);
    engine::Tweens::Fade(*logo, 1.0f, 1.0f).SetEase(engine::Ease::Linear).OnComplete([self] {
        if (self) self->FadeOut();
    });
}

void SplashScreenManager::FadeOut() {
    if (!logo) return;
    engine::Ref<SplashScreenManager> self(this);
    engine::Tweens::Fade(*logo, 0.0f, 0.75f)
        .SetDelay(0.25f)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self] {
            if (self) self->CompleteAnimation();
        });
}

void SplashScreenManager::CompleteAnimation() {
    splashLogoAnimCompleted = true;
    onSplashLogoAnimationComplete.Invoke();
}

void SplashScreenManager::LoadLevel() {
    StartRoutine(LoadWhenAnimated());
}

engine::Routine SplashScreenManager::LoadWhenAnimated() {
    co_await engine::EndOfFrame{};
    while (!splashLogoAnimCompleted) co_await engine::EndOfFrame{};
    // The level is loaded only when LoadMetaHouse returns false.
    if (!LevelFlow::LoadMetaHouse()) LevelFlow::LoadLevel();
}

}  // namespace game
