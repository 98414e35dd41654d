/*
 * Draws one achievement as a panel row and pays out its prize when it is claimed. OnTaskAssigned
 * links the row to an achievement, and UpdateVisual copies its texts, fill and claim state into
 * fields and onto whatever widgets exist. ShowOnContents puts those kept values onto the widgets
 * again without animation. Claiming saves the collection and the diamonds together, then tells
 * listeners, and finally plays or skips the closing animation.
 */
#include "game/meta/AchievementUI.h"

#include "engine/core/GameObject.h"
#include "engine/save/PrefsStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/Events.h"
#include "game/framework/TweenExtensions.h"
#include "game/meta/Achievement.h"
#include "game/shell/Currencies.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {
namespace {
// Limits the icon count and not the payment: a prize of 40 is paid in full with 15 icons, a prize
// of 10 with 10.
constexpr int kMostIcons = 15;
constexpr float kPunch = 0.2f;
}  // namespace

bool AchievementUI::IsGetButtonInteractable() const {
    // Without a button, the last state given to SetClaimable answers instead.
    return _claimPrizeButton ? _claimPrizeButton->interactable : claimable_;
}

engine::Transform* AchievementUI::DiamondsSpawnPoint() const {
    return _claimPrizeButton ? &_claimPrizeButton->transform() : nullptr;
}

engine::Transform* AchievementUI::AchievementTargetPoint() const {
    return _descriptionText ? &_descriptionText->transform() : nullptr;
}

void AchievementUI::SetStruck(bool struck) {
    struck_ = struck;
    if (_descriptionText)
        _descriptionText->fontStyle =
            struck ? engine::FontStyles::Strikethrough : engine::FontStyles::Normal;
}

void AchievementUI::SetClaimable(bool claimable) {
    claimable_ = claimable;
    if (_claimPrizeButton) _claimPrizeButton->interactable = claimable;
}

// Values are remembered even while widgets are missing, so this can fill them in later. The bar is
// set directly, without the animation UpdateVisual uses.
void AchievementUI::ShowOnContents() {
    if (_valueText) _valueText->text = valueShown_;
    if (_descriptionText) _descriptionText->text = descriptionShown_;
    if (_prizeAmountText) _prizeAmountText->text = prizeShown_;
    if (fillBar) fillBar->SetFillAmount(fillShown_);
    SetStruck(struck_);
    SetClaimable(claimable_);
}

void AchievementUI::OnTaskAssigned(bool instant, Achievement* achievement) {
    _attachedAchievement = achievement;
    // A row that is not instant only takes the link and keeps its present look. An instant one
    // also clears what InstantClose or an unfinished punch left behind; texts and fill still need
    // UpdateVisual.
    if (!instant) return;
    if (_canvasGroup) {
        _canvasGroup->SetAlpha(1.0f);
        _canvasGroup->interactable = true;
    }
    for (engine::Text* text : {_valueText.Get(), _descriptionText.Get()})
        if (text) text->transform().SetLocalScale(glm::vec3(1.0f));
    const bool collected = achievement && achievement->IsCollected();
    SetStruck(collected);
    if (_uiBackground) _uiBackground->color = collected ? kCollectedColor : glm::vec4(1.0f);
}

void AchievementUI::UpdateVisual() {
    Achievement* a = _attachedAchievement;
    if (!a) return;
    valueShown_ = a->GetValueText();
    descriptionShown_ = a->DescriptionText();
    prizeShown_ = std::to_string(a->Prize());
    fillShown_ = a->GetPercent();
    if (_valueText) {
        _valueText->text = valueShown_;
        engine::Transform& t = _valueText->transform();
        // Back to full size first, so a punch that was cut short does not carry its scale into the
        // next one.
        t.SetLocalScale(glm::vec3(1.0f));
        if (_valueText->gameObject().activeInHierarchy() && _valueText->enabled())
            TweenExtensions::SafePunchScale(t, 1.15f, 1.0f, kPunch);
    }
    if (_descriptionText) _descriptionText->text = descriptionShown_;
    if (_prizeAmountText) _prizeAmountText->text = prizeShown_;
    if (fillBar) {
        const float p = fillShown_;
        const float fill = fillBar->fillAmount();
        // A falling value snaps, as after a reset, while a rising one is animated.
        if (p < fill) {
            fillBar->SetFillAmount(p);
        } else {
            // The earlier fill animation is ended so that two do not drive the bar at once. The
            // time grows with the distance: from 0.2 to 0.6 takes 0.2 seconds.
            engine::Tweens::Kill(engine::TweenTarget::Of(*fillBar));
            engine::Tweens::FillAmount(*fillBar, p, std::abs(fill - p) * 0.5f);
        }
    }
    SetClaimable(a->IsAchieved() && !a->IsCollected());
}

void AchievementUI::InstantClose() {
    if (_canvasGroup) {
        _canvasGroup->SetAlpha(0.0f);
        _canvasGroup->interactable = false;
    }
    SetClaimable(false);
}

void AchievementUI::Release() {
    // The achievement may already point at another row, and that link must not be cleared from
    // here.
    if (_attachedAchievement && _attachedAchievement->AttachedUI() == this)
        _attachedAchievement->AttachUI(nullptr);
    _attachedAchievement = nullptr;
}

void AchievementUI::OnAchievementPrizeCollected() {
    Achievement* a = _attachedAchievement;
    // A prize is paid once, and only when it was earned.
    if (!a || !a->IsAchieved() || a->IsCollected()) return;
    // Prize and starting point are read before anything is changed. Without a claim button the
    // diamonds start from the origin.
    const int prize = a->Prize();
    const glm::vec3 from =
        DiamondsSpawnPoint() ? DiamondsSpawnPoint()->position() : glm::vec3(0.0f);
    {
        // The prize and the collected mark are one write, both before anyone hears of it.
        engine::PrefsStore::Batch collect;
        a->SetIsCollected(true);
        Currencies::CollectDiamond(prize, from, std::min(prize, kMostIcons), true);
    }
    // Sent after the batch has closed, so listeners find the prize already marked as collected.
    Events::InvokeEvent(EventName::AchievementPrizeCollected, a);
    if (gameObject().activeInHierarchy()) {
        StartRoutine(OnTaskComplete());
    } else {  // a closed panel shows the end of it at once
        SetStruck(true);
        if (_uiBackground) _uiBackground->color = kCollectedColor;
    }
    // The achievement now counts as collected, so this also turns the claim button off.
    UpdateVisual();
}

// The effects all start before the wait and run on their own; nothing follows it but the end of
// the routine.
engine::Routine AchievementUI::OnTaskComplete() {
    if (_canvasGroup) _canvasGroup->SetAlpha(1.0f);
    SetStruck(true);
    if (_valueText) TweenExtensions::SafePunchScale(_valueText->transform(), 1.2f, 1.0f, kPunch);
    if (_descriptionText)
        TweenExtensions::SafePunchScale(_descriptionText->transform(), 1.1f, 1.0f, kPunch);
    if (_uiBackground) engine::Tweens::Color(*_uiBackground, kCollectedColor, 0.5f);
    co_await engine::Wait(0.25f);
}

}  // namespace game
