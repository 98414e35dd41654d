/*
 * Turns level, joystick and advertisement events into changes on the screen. A win or a loss
 * starts a routine that waits uiShowDelay, then shows its screen, hides the in-game controls and
 * plays its haptics and sound. The win also works out waitingCoins_ before the wait and pays it
 * out after. While the success screen's button is visible, the per-frame update keeps its caption
 * in step with the moving indicator. Scene references may be empty, so each is tested before use.
 */
#include "game/hud/SuccessUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Haptics.h"
#include "engine/save/PrefsStore.h"
#include "engine/scene/DeferredPart.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/framework/SaveKeys.h"
#include "game/services/Ads.h"
#include "game/shell/CommonAudio.h"
#include "game/shell/GameLoop.h"
#include "game/shell/MetaHouseFlow.h"
#include "game/shell/PanelFades.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {
namespace {

// Shows a screen: faded in when it has a canvas group, else simply activated.
void ShowScreen(engine::GameObject& screen) {
    // The alpha is cleared first so that the fade starts from nothing, even if the group was left
    // visible. This branch does not activate the object itself.
    if (auto* group = screen.GetComponent<engine::CanvasGroup>()) {
        group->SetAlpha(0.0f);
        PanelFades::Show(*group);
    } else {
        screen.SetActive(true);
    }
}

// The reward bar's caption for the indicator's angle.
const char* GetTextFor(float degrees) {
    // The bounds are exclusive and tested from the smallest up, so 6.3 exactly already reads x4
    // and anything from 19.5 on reads x2. The angle must come in without its sign.
    if (degrees < 6.3f) return "GET x5";
    if (degrees < 13.0f) return "GET x4";
    if (degrees < 19.5f) return "GET x3";
    return "GET x2";
}

}  // namespace

void SuccessUI::OnEnable() {
    AddEvent<&SuccessUI::ShowSuccessUI>(EventName::LevelEnd);
    AddEvent<&SuccessUI::ShowFailUI>(EventName::LevelFail);
    AddEvent<&SuccessUI::ActivateAdSafety>(EventName::AdGameStop);
    AddEvent<&SuccessUI::DeactivateAdSafety>(EventName::AdGameResume);
    AddEvent<&SuccessUI::ActivateJoystick>(EventName::EnableJoystick);
    AddEvent<&SuccessUI::DeactivateJoystick>(EventName::DisableJoystick);
    // The pause may have begun before the events above were subscribed, so the time scale is read
    // as well.
    CheckAdSafety();
}

void SuccessUI::OnStart() {
    StartRoutine(FirstFrame());
}

// Looks for a paused game both before and after the first frame, as an advertisement can stop time
// in between. The level number is taken once that frame has ended.
engine::Routine SuccessUI::FirstFrame() {
    CheckAdSafety();
    co_await engine::EndOfFrame{};
    CurrentLoadedLevel() = GameLoop::Level();
    GameLoop::SetRewind(false);
    CheckAdSafety();
}

void SuccessUI::CheckAdSafety() {
    if (engine::Time::timeScale() == 0.0f) ActivateAdSafety();
}

void SuccessUI::ActivateAdSafety() {
    if (!adSafety) return;
    adSafety->transform().SetAsLastSibling();  // over everything else, so it takes the touches
    adSafety->SetActive(true);
}

void SuccessUI::DeactivateAdSafety() {
    if (adSafety) adSafety->SetActive(false);
}

// Lowers the guard directly instead of relying on AdGameResume to do it; lowering it twice does no
// harm.
void SuccessUI::AdResume() {
    Ads::ResumeGame();
    DeactivateAdSafety();
}

void SuccessUI::ActivateJoystick() {
    if (joystick) joystick->SetActive(true);
}

void SuccessUI::DeactivateJoystick() {
    if (joystick) joystick->SetActive(false);
}

// The payload is optional: without an int the multiplier counts as 1. A silent success leaves
// before the routine starts, so it also pays no coins here.
void SuccessUI::ShowSuccessUI(const Payload& multiplier) {
    if (silentSuccess || GameLoop::PassWithoutUI) return;
    const int m = multiplier.Is<int>() ? multiplier.As<int>() : 1;
    // The screen's pieces may still wait to be built.
    if (successObj) engine::DeferredPart::BuildParts(*successObj);
    if (multiplierText) multiplierText->text = "x" + std::to_string(m);
    // With 40 coins collected, x5 gives 40 * 4 = 160, while x2 and x1 both give 40 because the
    // factor is held at 1 or more. The sum is fixed here, before the delay, and can be read
    // through waitingCoins().
    waitingCoins_ = GameLoop::CoinsCollectedInLevel() * std::max(m - 1, 1);
    StartRoutine(ShowSuccessUICall());
}

engine::Routine SuccessUI::ShowSuccessUICall() {
    co_await engine::Wait(uiShowDelay);
    InvokeEvent(EventName::SuccessUIShow);
    engine::Haptics::Play(engine::HapticPattern::Success);
    if (successObj) ShowScreen(*successObj);
    if (getMoreBtn) {
        getMoreBtn->gameObject().SetActive(true);
        // GetRewarded switches the button off, so it has to be made pressable again for each
        // success.
        getMoreBtn->interactable = true;
    }
    HideInGameUI();
    GameLoop::AddDiamond(waitingCoins_, false);
    if (CommonAudio::IsActive()) CommonAudio::PlaySuccess();
}

// Unlike the success screen, this one ignores silentSuccess; only PassWithoutUI holds it back.
void SuccessUI::ShowFailUI() {
    if (GameLoop::PassWithoutUI) return;
    StartRoutine(ShowFailUICall());
}

engine::Routine SuccessUI::ShowFailUICall() {
    co_await engine::Wait(uiShowDelay);
    engine::Haptics::Play(engine::HapticPattern::Failure);
    if (failObj) ShowScreen(*failObj);
    HideInGameUI();
    if (CommonAudio::IsActive()) CommonAudio::PlayFail();
}

void SuccessUI::HideInGameUI() {
    if (inGameUI) {
        // With a canvas group the in-game UI fades and its object stays active; without one it is
        // switched off at once.
        if (auto* group = inGameUI->GetComponent<engine::CanvasGroup>())
            engine::Tweens::Fade(*group, 0.0f, PanelFades::kFadeTime);
        else
            inGameUI->SetActive(false);
    }
    if (settingsButton) settingsButton->SetActive(false);
    if (arcadeButton) arcadeButton->SetActive(false);
}

void SuccessUI::OnUpdate() {
    if (!getMoreBtn || !getMoreBtn->gameObject().activeInHierarchy() || !tapTimingIndicator ||
        !getText)
        return;
    // Brings the angle into -180 to 180 so that both sides of the centre read alike: 350 becomes
    // -10, whose size of 10 gives "GET x4". The remainder keeps its sign, hence the second
    // correction for values such as -350.
    float z = std::fmod(tapTimingIndicator->localEulerAngles().z, 360.0f);
    if (z > 180.0f) z -= 360.0f;
    if (z < -180.0f) z += 360.0f;
    getText->text = GetTextFor(std::abs(z));
}

void SuccessUI::GetRewarded(float) {
    if (getMoreBtn) getMoreBtn->interactable = false;
    // Two yoyo loops make one swell to 1.15 and one return, so the bar ends at the scale it began
    // with.
    if (tapTimingBar)
        engine::Tweens::Scale(*tapTimingBar, 1.15f, 0.15f).SetLoops(2, engine::LoopType::Yoyo);
}

void SuccessUI::HideSuccessUI(float waitTime) {
    if (!successObj) return;
    auto* group = successObj->GetComponent<engine::CanvasGroup>();
    if (!group) {
        successObj->SetActive(false);
        return;
    }
    // Touches pass through from this moment, while the fade itself still waits for waitTime. A
    // screen without a group has no such delay and vanishes at once.
    group->blocksRaycasts = false;
    engine::Tweens::Fade(*group, 0.0f, PanelFades::kFadeTime).SetDelay(waitTime);
}

void SuccessUI::HideSuccessUICustomCall() {
    HideSuccessUI(0.2f);
}

void SuccessUI::NextLevel() {
    // A save without this key reads as 1 and goes to the house. There the day is advanced before
    // the house is entered.
    if (engine::PrefsStore::GetInt(SaveKeys::EnableMetaHouse, 1) == 1) {
        GameLoop::NextDay();
        MetaHouseFlow::EnterHouse();
    } else {
        GameLoop::LoadLevel();
    }
}

}  // namespace game
