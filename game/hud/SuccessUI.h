#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/framework/Payload.h"
#include "game/framework/PerRun.h"
#include "game/framework/ScriptBase.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace game {

// The level success and fail screens, and the guard over a game left paused by an
// advertisement. Its object also holds the parent of the achievement reward texts
// ("ParentOfFloatingTexts").
class SuccessUI final : public ScriptBase {
public:
    // Scene values
    engine::Ref<engine::GameObject> successObj;  // each screen carries a canvas group
    engine::Ref<engine::GameObject> failObj;
    float uiShowDelay = 0.5f;
    engine::Ref<engine::GameObject> inGameUI;
    engine::Ref<engine::GameObject> settingsButton;
    engine::Ref<engine::GameObject> arcadeButton;
    engine::Ref<engine::Text> multiplierText;
    engine::Ref<engine::Button> getMoreBtn;
    engine::Ref<engine::Text> getText;
    engine::Ref<engine::Transform> tapTimingBar;
    engine::Ref<engine::Transform> tapTimingIndicator;
    bool silentSuccess = false;
    engine::Ref<engine::GameObject> adSafety;
    engine::Ref<engine::GameObject> joystick;

    // The level when the scene started (the run's).
    static int& CurrentLoadedLevel() { return PerRun<Statics>().CurrentLoadedLevel; }

    void ShowSuccessUI(const Payload& multiplier);
    void ShowFailUI();
    void ActivateAdSafety();
    void DeactivateAdSafety();
    void NextLevel();
    void AdResume();
    void GetRewarded(float unused);
    void HideSuccessUI(float waitTime);
    void HideSuccessUICustomCall();

    int waitingCoins() const { return waitingCoins_; }

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    struct Statics {
        int CurrentLoadedLevel = 0;
    };
    void CheckAdSafety();
    void ActivateJoystick();
    void DeactivateJoystick();
    engine::Routine FirstFrame();
    engine::Routine ShowSuccessUICall();
    engine::Routine ShowFailUICall();
    void HideInGameUI();

    int waitingCoins_ = 0;
};

}  // namespace game
