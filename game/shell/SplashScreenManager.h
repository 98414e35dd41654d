#pragma once

#include "engine/core/Component.h"
#include "engine/core/ListenerList.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace game {

// The first scene's studio logo: fades in and out, then the game goes on to the saved level's
// scene, or back into the meta house when the player left the game there.
class SplashScreenManager : public engine::Component {
public:
    // Scene values
    engine::Ref<engine::Image> logo;
    engine::ListenerList<> onSplashLogoAnimationComplete;

    // Loads the next scene once the logo animation has completed.
    void LoadLevel();

protected:
    void OnStart() override;

private:
    engine::Routine AnimateLogo();
    void FadeOut();
    void CompleteAnimation();
    engine::Routine LoadWhenAnimated();

    bool splashLogoAnimCompleted = false;
};

}  // namespace game
