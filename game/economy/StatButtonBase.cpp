/*
 * Runs a stat button from three triggers: stat point events re-check it, a click buys a level for
 * one point, and the success of a rewarded offer gives a level for none. Both ways to a level go
 * through OnLevelUp, which raises the saved stat, redraws the bar and texts and sends an analytics
 * event, and then call SpendStatPoint. The level lives in Stats and is read again for each use, so
 * the button holds no copy that could go stale.
 */
#include "game/economy/StatButtonBase.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/save/PrefsStore.h"
#include "engine/scene/FindObjects.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIRect.h"
#include "game/economy/Stats.h"
#include "game/economy/UpgradeStepHighlight.h"
#include "game/services/RewardedItem.h"
#include "game/shell/Currencies.h"
#include "game/shell/GameClock.h"
#include "game/shell/QVLocalization.h"
#include "game/story/CharacterData.h"

#include <fmt/format.h>

#include <string>

namespace game {
namespace {

constexpr float kBarTime = 0.2f;

// The upgrade's particles; a scene without them still upgrades.
void PlayUpgradeParticle() {
    const CharacterData* data = engine::FindObjectOfType<CharacterData>();
    if (!data || !data->newBegParticle) {
        engine::Log::Warning("No CharacterData with a newBegParticle in the scene");
        return;
    }
    data->newBegParticle->Play(true);
}

// Starts from scale 1, whatever size an earlier pulse left behind.
void Pulse(engine::Transform& transform, float duration) {
    transform.SetLocalScale(glm::vec3(1.0f));
    engine::Tweens::Scale(transform, 1.1f, duration).SetEase(engine::Ease::Flash, 2.0f);
}

}  // namespace

int StatButtonBase::Level() const {
    return Stats::GetStatByIndex(statIndex);
}

// enabled() matters at the maximum: CheckButton has switched the component off there, so later
// checks fail even with points left.
bool StatButtonBase::IsAffordable() const {
    return Currencies::StatPoint() > 0 && enabled();
}

// Without an "Unlock" child rewardedButton stays null, which its users check for.
void StatButtonBase::OnCreate() {
    if (engine::Transform* unlock = transform().Find("Unlock"))
        rewardedButton = &unlock->gameObject();
}

void StatButtonBase::OnStart() {
    // The offer's button is the "Unlock" child; a RewardedItem on the button's own object serves
    // as well.
    RewardedItem* offer = GetComponent<RewardedItem>();
    if (!offer && rewardedButton) offer = rewardedButton->GetComponent<RewardedItem>();
    if (offer) {
        offer->InitializeRewardedItem("RewardedStatButton", "");
        offer->onSuccessEvent.AddListener<&StatButtonBase::OnRewardedButtonClicked>(this);
    }
    CheckButton({});
}

void StatButtonBase::OnEnable() {
    AddEvent<&StatButtonBase::CheckButton>(EventName::StatPointEarned);
    AddEvent<&StatButtonBase::CheckButton>(EventName::StatPointSpent);
    CheckButton({});
    // The bar jumps to the saved level here; only a level gained later is animated.
    UpdateFillAmount(true);
}

void StatButtonBase::OnDisable() {
    tweenFillAmount.Kill();
}

void StatButtonBase::OnDestroy() {
    tweenFillAmount.Kill();
}

void StatButtonBase::SetInteractable(bool interactable) {
    if (button) button->interactable = interactable;
}

// Below the maximum the button and the offer exclude each other: the "Unlock" child shows exactly
// when the button can't be pressed. The maximum hides both choices.
void StatButtonBase::CheckButton(const Payload&) {
    if (upgradeStepHighlight)
        upgradeStepHighlight->UpdateSteps(static_cast<float>(Level()) /
                                          static_cast<float>(_maxLevel));
    if (Level() < _maxLevel) {
        const bool interactable = IsAffordable() && buttonIsPressable;
        SetInteractable(interactable);
        if (rewardedButton) rewardedButton->SetActive(!interactable);
        return;
    }
    if (buttonText) buttonText->text = "MAX";
    SetInteractable(false);
    if (rewardedButton) rewardedButton->SetActive(false);
    SetEnabled(false);
}

// Expects a caller that has checked for a point, as StateIncreaserWithHolding does through CanBuy.
void StatButtonBase::Click() {
    Pulse(transform(), 0.15f);
    SetInteractable(IsAffordable());
    StartRoutine(MakePressable());
    // The upgrade and the point it costs are one write.
    engine::PrefsStore::Batch upgrade;
    // The level goes up before the point is spent, so whoever reacts to the spending reads the new
    // level.
    OnLevelUp();
    Currencies::SpendStatPoint(1, true);
}

engine::Routine StatButtonBase::MakePressable() {
    co_await engine::Wait{0.2f};
    buttonIsPressable = true;
    SetInteractable(IsAffordable());
}

// The stat must rise first, since the bar, the texts and the analytics name read it back through
// Level(). Raising stat 0 from 4 to 5 reports "InGame:CharacterUpgrades:Upgrade0:5".
void StatButtonBase::OnLevelUp() {
    Stats::InreaseStatByIndex(statIndex);
    UpdateFillAmount(false);
    PlayUpgradeParticle();
    InvokeEvent(
        EventName::CustomAnalyticEventWithFloat,
        PayloadList{fmt::format("InGame:CharacterUpgrades:Upgrade{}:{}", statIndex, Level()),
                    GameClock::TotalGameTime()});
}

void StatButtonBase::OnRewardedButtonClicked() {
    OnLevelUp();
    // An amount of zero keeps the level free while still going through the same spending call as a
    // click.
    Currencies::SpendStatPoint(0, true);
}

void StatButtonBase::UpdateFillAmount(bool instant) {
    tweenFillAmount.Kill();
    const float duration = instant ? 0.0f : kBarTime;
    // The casts keep the fraction: level 10 of 40 gives 0.25, where integer division would give 0.
    const float share = static_cast<float>(Level()) / static_cast<float>(_maxLevel);
    if (fillImage) {
        engine::UIRect* bar = fillImage->GetComponent<engine::UIRect>();
        engine::Transform* parent = fillImage->transform().parent();
        const auto parentRect = parent ? engine::LayoutRectOf(parent->gameObject()) : std::nullopt;
        // Growing by width needs the bar's own rect and the parent's laid-out size; if either is
        // missing, the fill amount is used instead. At a share of 0.25 in a parent 200 wide the
        // bar becomes 50 wide and keeps its height.
        if (setFillByRectTransform && bar && parentRect)
            tweenFillAmount = engine::Tweens::SizeDelta(
                *bar, {share * parentRect->size.x, bar->sizeDelta().y}, duration);
        else
            tweenFillAmount = engine::Tweens::FillAmount(*fillImage, share, duration);
    }
    const std::string abbreviation = QVLocalization::GetLocalizedString("levelAbbreviation", "LV");
    if (stepLevelText) {
        // The old tween is stopped before the scale is reset, or it would go on writing its own
        // size over the new one.
        engine::Tweens::Kill(stepLevelText->transform());
        stepLevelText->text = abbreviation + std::to_string(Level());
        stepLevelText->transform().SetLocalScale(glm::vec3(1.0f));
        // Two yoyo loops grow the text to 1.1 and bring it back to 1.
        engine::Tweens::Scale(stepLevelText->transform(), 1.1f, kBarTime)
            .SetEase(engine::Ease::OutBack)
            .SetLoops(2, engine::LoopType::Yoyo);
    }
    if (stepText) {
        engine::Tweens::Kill(stepText->transform());
        stepText->text = fmt::format("{} {}/{}", abbreviation, Level(), _maxLevel);
        Pulse(stepText->transform(), duration);
    }
}

}  // namespace game
