/*
 * Runs a wallet from its fall to its claim or expiry. DropWalletToGround fills the timer and
 * starts the jump; landing makes the wallet collectable, which lets the countdown run and the
 * bubble show. A story pauses the countdown and closes the bubble. Expire and OnClickedClaim are
 * the two ends, and both clear the collectable state before hiding the object. SetWalletDropper
 * has to come first if the walker is to take part in either end.
 */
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

// Shorter than kFallSeconds (1.2), so the wallet stands upright before it lands.
constexpr float kUprightSeconds = 1.0f;
constexpr float kFallHeight = 0.5f;
constexpr float kPopSeconds = 0.25f;
constexpr float kPopOvershoot = 1.3f;

}  // namespace

void DroppedWallet::OnCreate() {
    if (_modelWallet) _modelWallet->SetActive(true);
    if (_modelGiftBox) _modelGiftBox->SetActive(false);
    RewardedItem::OnCreate();
    // Kept before the first pop, since ActivateCanvas sets the scale to 0 and needs the scene's
    // size to grow back to.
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
    _richWalletDropper = begHelperGirl;
}

void DroppedWallet::OnStoryOngoing(bool ongoing) {
    // A story ending during the fall must not open the bubble early.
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
    // Detached so that a moving parent does not carry the wallet along during the jump.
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
    // With 10 of 20 seconds left the bar is half full. It is set before the story check, so it is
    // current even if the bubble stays closed.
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
    // An expired or still falling wallet starts no advertisement.
    if (_isCollectable) RewardedItem::ShowRewarded();
}

// The walker throws a Level6 note from where the wallet lies; a full board pays nothing.
void DroppedWallet::OnClickedClaim() {
    if (_richWalletDropper) {
        BegHelperGirl& walker = *_richWalletDropper;
        const glm::vec3 at = transform().position();
        walker.CustomThrowMoney_DroppedWallet([&](bool full) {
            if (!full) walker.CustomSetWallet(at, MoneyValue::Level6);
        });
    }
    _isCollectable = false;
    DeactivateCanvas();
    HideWallet();
}

void DroppedWallet::HideWallet() {
    gameObject().SetActive(false);
}

}  // namespace game
