/*
 * Prepares one walker at creation and reuses it for every walk. OnCreate stores the children's
 * positions as the path, instantiates the template and hides it; OnUpdate counts down and calls
 * SendWalletDropperChar, which puts the wallet in the walker's hand and starts a path tween. The
 * tween's waypoint callback drops the wallet at the trigger index, and its completion closes the
 * characters. A failed setup disables the component, which ends the countdown.
 */
#include "game/economy/WalletDropper.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scene/DeferredPart.h"
#include "engine/tween/Tweens.h"
#include "game/economy/BegHelperGirl.h"
#include "game/economy/DroppedWallet.h"
#include "game/services/QVRemoteConfig.h"
#include "game/shell/StoryFlag.h"

namespace game {
namespace {
constexpr float kFacingLookAhead = 0.01f;
constexpr int kSamplesPerSegment = 10;
}  // namespace

void WalletDropper::OnCreate() {
    _timer = _initialDelay;
    if (!QVRemoteConfig::EnableWallet()) {
        SetEnabled(false);
        return;
    }
    // World positions are copied once, so moving the children later does not change the path.
    for (int i = 0; i < transform().childCount(); ++i)
        _path.push_back(transform().GetChild(i)->position());
    // Only a warning: setup continues and the walker can still be sent.
    if (_triggerIndex < 0 || _triggerIndex >= static_cast<int>(_path.size()))
        engine::Log::Warning("TRIGGER INDEX IS OUT OF BOUNDS!");
    if (!_walletDropperTemplate) {
        engine::Log::Error("{} has no walker template", gameObject().name());
        SetEnabled(false);
        return;
    }
    engine::GameObject& walker = engine::Instantiate(_walletDropperTemplate);
    _character = &walker.transform();
    _wallet = walker.GetComponentInChildren<DroppedWallet>(true);
    _walletDropperHelperGirl = walker.GetComponent<BegHelperGirl>();
    // A walker without its wallet, animator or passer-by is a broken template: no walks in this
    // scene. Its skeleton, with the hand that carries the wallet, may come with its first walk.
    if (!_wallet || !walker.GetComponent<engine::Animator>() || !_walletDropperHelperGirl ||
        _path.empty()) {
        engine::Log::Error(
            "{}: the walker {} lacks its wallet, animator or passer-by, or the "
            "path is empty",
            gameObject().name(), _walletDropperTemplate.path());
        SetEnabled(false);
        return;
    }
    _wallet->transform().SetLocalScale(glm::vec3(_walletScaleMultiplier));
    _wallet->SetWalletDropper(_walletDropperHelperGirl.Get());
    _wallet->gameObject().SetActive(false);
    walker.SetActive(false);
}

void WalletDropper::OnUpdate() {
    // The countdown stands still during a story, so story time does not bring the next walk
    // closer.
    if (StoryFlag::IsStoryOngoing()) return;
    _timer -= engine::Time::deltaTime();
    if (_timer >= 0.0f) return;
    // Restarts from the full interval instead of adding to the remainder: at -0.02 with an
    // interval of 240 the timer becomes 240, not 239.98.
    _timer = _interval;
    SendWalletDropperChar();
}

void WalletDropper::SendWalletDropperChar() {
    if (!_character || !_wallet || !_walletDropperHelperGirl) return;
    engine::Transform& walker = *_character;
    // The walker's skeleton and the note in its hand may not be built yet.
    engine::DeferredPart::BuildParts(walker.gameObject());
    // The hand is looked up on the first walk, after the parts are built, and then kept; an
    // emptied reference is looked up again.
    if (!_walletPointOnCharacter) {
        auto* animator = walker.gameObject().GetComponent<engine::Animator>();
        _walletPointOnCharacter =
            animator ? animator->GetBoneTransform(engine::HumanBone::RightHand) : nullptr;
    }
    if (!_walletPointOnCharacter) {
        engine::Log::Error("{}: the walker {} has no right hand for the wallet",
                           gameObject().name(), _walletDropperTemplate.path());
        SetEnabled(false);
        return;
    }
    // This method is public and may be called in mid-walk; an old path tween would pull the walker
    // away from the start.
    engine::Tweens::Kill(walker);
    walker.SetPosition(_path.front());
    DroppedWallet& wallet = *_wallet;
    wallet.DeactivateCanvas();
    // Stops any motion left on the wallet from its last use before it is attached to the hand.
    engine::Tweens::Kill(wallet.transform());
    wallet.transform().SetParent(_walletPointOnCharacter.Get(), false);
    // Zero offset and identity rotation put the wallet exactly on the hand bone, wherever it ended
    // up last time.
    wallet.transform().SetLocalPosition(glm::vec3(0.0f));
    wallet.transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    wallet.gameObject().SetActive(true);
    walker.gameObject().SetActive(true);

    _walletDropperHelperGirl->SetRandomCharacter();
    engine::Ref<BegHelperGirl> girl = _walletDropperHelperGirl;
    // The duration is fixed, so a longer path means a faster walker rather than a longer walk.
    // Both callbacks hold Refs and test them, since either object may be gone before the tween
    // ends.
    engine::Tweens::Path(walker, _path, kWalkSeconds, engine::PathType::CatmullRom,
                         engine::PathMode::Full3D, kSamplesPerSegment)
        .SetEase(engine::Ease::Linear)
        .SetLookAt(kFacingLookAhead)
        .OnWaypointChange([self = engine::Ref<WalletDropper>(this)](int index) {
            if (self) self->OnWaypoint(index);
        })
        .OnComplete([girl] {
            if (girl) girl->CloseAllCharacters();
        });
}

void WalletDropper::OnWaypoint(int index) {
    if (index == _triggerIndex && _wallet && _character) _wallet->DropWalletToGround(*_character);
}

}  // namespace game
