/*
 * Ties a button to a rewarded advertisement and reports how it ended. The owner calls
 * InitializeRewardedItem first; a click then goes through ShowRewarded to Ads, whose completion
 * leads to the success or the failure event. Readiness, read on enable and then followed by event,
 * decides whether the button can be pressed.
 */
#include "game/services/RewardedItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/services/Ads.h"

namespace game {
namespace {
constexpr float kPulseScale = 1.05f;
constexpr float kPulseSeconds = 0.2f;
}  // namespace

void RewardedItem::OnCreate() {
    if (!rewardedButton) return;
    rewardedButton->onClick.AddListener<&RewardedItem::ShowRewarded>(this);
    defaultScale = rewardedButton->transform().localScale();
}

void RewardedItem::OnEnable() {
    if (!rewardedButton) return;
    AddEvent<&RewardedItem::SetInteractable>(EventName::RewardedAdReady);
    // The event may have fired before this object subscribed, so the current state is read once
    // here.
    SetInteractable(Ads::IsRewardedAdReady());
}

void RewardedItem::InitializeRewardedItem(std::string newPlacement, std::string value) {
    placement = std::move(newPlacement);
    rewardedValue = std::move(value);
    // A flag of its own, so an empty placement or value still counts as initialized.
    isRewardedSet = true;
}

void RewardedItem::ShowRewarded() {
    if (!isRewardedSet) {
        engine::Log::Error("InitializeRewardedItem() must be called first!");
        return;
    }
    Ads::ShowRewardedAd(placement, rewardedValue, Ads::Completion(*this, [this](bool claimed) {
                            OnRewardedAdCompleted(claimed);
                        }));
}

void RewardedItem::OnRewardedAdCompleted(bool claimed) {
    if (claimed)
        OnRewardedSuccess();
    else
        OnRewardedFail();
}

void RewardedItem::OnRewardedSuccess() {
    // Set before the event, so a listener that reads IsClaimed already sees true.
    isClaimed = true;
    onSuccessEvent.Invoke();
}

void RewardedItem::OnRewardedFail() {
    onFailedEvent.Invoke();
}

void RewardedItem::HideButton(engine::Button& button) {
    button.gameObject().SetActive(false);
}

void RewardedItem::ShowButton(engine::Button& button) {
    button.gameObject().SetActive(true);
}

void RewardedItem::DisableRewarded() {
    if (rewardedButton) rewardedButton->onClick.RemoveListener<&RewardedItem::ShowRewarded>(this);
    SetEnabled(false);
}

void RewardedItem::SetInteractable(bool ready) {
    engine::Button& button = *rewardedButton;
    // A claim hides the button at the next readiness event or enable, not at the moment of the
    // reward.
    if (isClaimed && hideButtonAfterRwSuccess) {
        button.gameObject().SetActive(false);
        return;
    }
    button.gameObject().SetActive(true);
    button.interactable = ready;
    if (!playScaleAnim) return;
    engine::Transform& t = button.transform();
    // One pulse at a time: a repeated ready answer restarts it rather than stacking another.
    engine::Tweens::Kill(engine::TweenTarget::Of(t));
    if (!ready) return;
    t.SetLocalScale(defaultScale);
    // A base scale of 1 swings between 1 and 1.05, 0.2 seconds each way, until the tween is
    // killed.
    engine::Tweens::Scale(t, defaultScale * kPulseScale, kPulseSeconds)
        .SetEase(engine::Ease::OutBack)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace game
