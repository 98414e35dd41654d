#include "game/economy/DroppedWallet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/economy/BegHelperGirl.h"
#include "game/services/Analytics.h"
#include "game/shell/StoryFlag.h"

namespace game {
namespace {

constexpr float kUprightSeconds = 1.0f;
constexpr float kFallHeight = 0.5f;
constexpr float kPopSeconds = 0.25f;
constexpr float kPopOvershoot = 1.3f;
// One claimed note in the air at a time: the walker's throw is over by then.
constexpr float kPayoutSpacing = 2.0f;

}  // namespace

void DroppedWallet::OnCreate() {
    if (_modelWallet) _modelWallet->SetActive(true);
    if (_modelGiftBox) _modelGiftBox->SetActive(false);
    RewardedItem::OnCreate();
    if (_canvas) _canvasOriginalScale = _canvas->localScale();
}

void DroppedWallet::OnStart() {
    InitializeRewardedItem(kPlacement, "");
}

void DroppedWallet::OnEnable() {
    RewardedItem::OnEnable();
    DeactivateCanvas();
    AddEvent<&DroppedWallet::OnStoryOngoing>(EventName::StoryOngoing);
}

void DroppedWallet::SetWalletDropper(BegHelperGirl* begHelperGirl) {
    if (_richWalletDropper)
        _richWalletDropper->onWalletNoteMissed.RemoveListener<&DroppedWallet::OnNoteMissed>(this);
    _richWalletDropper = begHelperGirl;
    if (begHelperGirl)
        begHelperGirl->onWalletNoteMissed.AddListener<&DroppedWallet::OnNoteMissed>(this);
}

void DroppedWallet::OnStoryOngoing(bool ongoing) {
    if (!_isCollectable) return;
    if (ongoing)
        DeactivateCanvas();
    else
        ActivateCanvas();
}

void DroppedWallet::DropWalletToGround(engine::Transform& characterThatDroppedWallet) {
    _timer = _duration;
    if (_modelWallet) _modelWallet->SetActive(true);
    engine::Transform& self = transform();
    self.SetParent(nullptr, true);
    engine::Tweens::RotateQuaternion(self, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), kUprightSeconds);
    engine::Tweens::Jump(self, characterThatDroppedWallet.position(), kFallHeight, 1, kFallSeconds)
        .SetEase(engine::Ease::InOutSine)
        .OnComplete([this] {
            _isCollectable = true;
            ActivateCanvas();
        });
}

void DroppedWallet::ActivateCanvas() {
    if (_filledBar) _filledBar->SetFillAmount(_timer / _duration);
    if (StoryFlag::IsStoryOngoing() || !_canvas) return;
    engine::Transform& bubble = *_canvas;
    bubble.gameObject().SetActive(true);
    bubble.SetLocalScale(glm::vec3(0.0f));
    engine::Tweens::Scale(bubble, _canvasOriginalScale, kPopSeconds)
        .SetEase(engine::Ease::OutBack, kPopOvershoot);
}

void DroppedWallet::DeactivateCanvas() {
    if (_canvas) _canvas->gameObject().SetActive(false);
}

void DroppedWallet::OnUpdate() {
    if (payoutPause_ > 0.0f) payoutPause_ -= engine::Time::deltaTime();
    PayOwedNote();
    if (!_isCollectable || StoryFlag::IsStoryOngoing() || _timer < 0.0f) return;
    _timer -= engine::Time::deltaTime();
    if (_filledBar) _filledBar->SetFillAmount(_timer / _duration);
    if (_timer < 0.0f) Expire();
}

void DroppedWallet::Expire() {
    _isCollectable = false;
    DeactivateCanvas();
    HideWallet();
    if (_richWalletDropper) _richWalletDropper->CustomCloseMoney();
    Analytics::LogRewardedOfferLoseIt(kPlacement, "");
}

void DroppedWallet::ShowRewarded() {
    if (_isCollectable) RewardedItem::ShowRewarded();
}

// A watched advertisement is always paid: a note the board has no room for now is owed, and
// thrown as soon as a cell is free.
void DroppedWallet::OnClickedClaim() {
    ++owedNotes_;
    _isCollectable = false;
    DeactivateCanvas();
    PayOwedNote();
    HideWallet();
}

void DroppedWallet::PayOwedNote() {
    if (owedNotes_ == 0 || payoutPause_ > 0.0f || !_richWalletDropper ||
        StoryFlag::IsStoryOngoing() || _richWalletDropper->GetAvailabelGridCount() == 0)
        return;
    BegHelperGirl& walker = *_richWalletDropper;
    const glm::vec3 at = transform().position();
    walker.CustomThrowMoney_DroppedWallet([&](bool full) {
        if (full) return;
        --owedNotes_;
        walker.CustomSetWallet(at, MoneyValue::Level6);
    });
    payoutPause_ = kPayoutSpacing;
    if (owedNotes_ == 0 && !_isCollectable) HideWallet();
}

// While notes are owed the wallet stays (unseen) to pay them; otherwise it goes away.
void DroppedWallet::HideWallet() {
    if (owedNotes_ > 0) {
        if (_modelWallet && !_isCollectable) _modelWallet->SetActive(false);
        return;
    }
    if (_modelWallet) _modelWallet->SetActive(true);
    gameObject().SetActive(false);
}

// The claimed note left the hand when the last cell had just been taken: it is owed again.
void DroppedWallet::OnNoteMissed() {
    ++owedNotes_;
    gameObject().SetActive(true);
    HideWallet();
}

}  // namespace game
