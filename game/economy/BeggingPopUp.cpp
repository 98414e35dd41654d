/*
 * Offers the next beg level on LevelUp and closes the offer on OutOfEnergy, a refusal or a claim.
 * While the offer is open it holds the story flag in BegController, and closing puts back the
 * value it found. Opening has two steps: the state changes at once and the panel fades in half a
 * second later, so a close can come in between.
 */
#include "game/economy/BeggingPopUp.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/economy/BegController.h"
#include "game/services/Analytics.h"
#include "game/services/RewardedItem.h"
#include "game/shell/PanelFades.h"

#include <string>

namespace game {
namespace {

constexpr const char* kPlacement = "BegLevel";
constexpr float kLoseItDelay = 3.0f;

// The offer's value is the next beg level.
std::string OfferValue() {
    return std::to_string(BegController::BegLevel() + 1);
}

}  // namespace

void BeggingPopUp::OnEnable() {
    AddEvent<&BeggingPopUp::ShowPopUp>(EventName::LevelUp);
    AddEvent<&BeggingPopUp::HidePopUp>(EventName::OutOfEnergy);
}

void BeggingPopUp::ShowPopUp() {
    // The last level has no next one to offer: with a usable count of 10, level 8 still gets an
    // offer and level 9 does not.
    if (BegController::BegLevel() >= BegController::UsableBegCount - 1) return;
    // A story holds the character; the offer waits for the next level-up.
    if (isShown_ || BegController::IsStoryOngoing()) return;
    isShown_ = true;
    isClaimed_ = false;
    storyFlagFound_ = BegController::IsStoryOngoing();
    BegController::SetIsStoryOngoing(true);
    InvokeEvent(EventName::NewBeggingPopUpShown);
    StartRoutine(ShowAfterDelay());
}

engine::Routine BeggingPopUp::ShowAfterDelay() {
    co_await engine::Wait(0.5f);
    // Closed during the wait, so nothing may fade in any more.
    if (!isShown_) co_return;
    if (beggingPopUp)
        if (auto* group = beggingPopUp->GetComponent<engine::CanvasGroup>())
            PanelFades::Show(*group);
    PanelFades::FadeHud(inGameCanvasGroup.Get(), false);
    if (loseItButton) PanelFades::Show(*loseItButton, kLoseItDelay);
    const std::string value = OfferValue();
    if (claimButton)
        if (auto* item = claimButton->gameObject().GetComponent<RewardedItem>())
            item->InitializeRewardedItem(kPlacement, value);
    Analytics::LogRewardedOfferShown(kPlacement, value);
}

void BeggingPopUp::HidePopUp() {
    if (!isShown_) return;
    InvokeEvent(EventName::NewBeggingPopUpHidden);
    BegController::SetIsStoryOngoing(storyFlagFound_);
    isShown_ = false;
    if (beggingPopUp)
        if (auto* group = beggingPopUp->GetComponent<engine::CanvasGroup>()) {
            engine::Ref<engine::CanvasGroup> button = loseItButton;
            // The button's delayed fade-in may still be pending when the panel closes; killing it
            // keeps the button from reappearing. The copied reference lets the callback check that
            // the button still exists.
            PanelFades::Hide(*group, false, [button] {
                if (!button) return;
                engine::Tweens::Kill(engine::TweenTarget::Of(*button));
                button->SetAlpha(0.0f);
                button->blocksRaycasts = false;
            });
        }
    PanelFades::FadeHud(inGameCanvasGroup.Get(), true);
    if (!isClaimed_) Analytics::LogRewardedOfferLoseIt(kPlacement, OfferValue());
}

void BeggingPopUp::LoseIt() {
    HidePopUp();
}

void BeggingPopUp::ClaimNewBegging() {
    // Set before hiding, because HidePopUp logs an unclaimed offer as lost.
    isClaimed_ = true;
    HidePopUp();
    InvokeEvent(EventName::BegLevelUp);
}

}  // namespace game
