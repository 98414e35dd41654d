/*
 * Runs the cycle of a timed offer: a delay, a wait for an advertisement, the visible button and,
 * once the reward is granted, a countdown. OnUpdate drives it with two counters, _durationLeft
 * while a reward is active and _timer otherwise, and starts ShowWhenAdIsLoaded when the delay runs
 * out. OnRewardSuccess begins the countdown and OnRewardStopped ends it early.
 */
#include "game/services/RewardedButtonUIHandler.h"

#include "engine/core/EnumName.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/services/Analytics.h"
#include "game/services/PallaxMediationBridge.h"
#include "game/services/QVRemoteConfig.h"
#include "game/services/RewardedItem.h"
#include "game/shell/MetaHouseFlow.h"
#include "game/shell/StoryFlag.h"

namespace game {
namespace {
// Parks _timer while the routine waits for an advertisement. A value left below zero would start
// another routine on the next frame; 9999 seconds is more than two and a half hours.
constexpr float kStopValue = 9999.0f;
constexpr float kShowSeconds = 0.5f;
constexpr float kFadeSeconds = 0.25f;
constexpr float kAfterStorySeconds = 5.0f;
}  // namespace

void RewardedButtonUIHandler::OnCreate() {
    if (_rewardType == RewardType::AutoMerge) {
        if (!QVRemoteConfig::EnableAutoMerge()) {
            engine::Destroy(gameObject());
            return;
        }
        // RewardedItem refuses to show an advertisement until it is initialized, so the enum
        // member's name is handed over here as the placement, with an empty value.
        if (auto* item = GetComponent<RewardedItem>())
            item->InitializeRewardedItem(std::string(engine::EnumName(_rewardType)), "");
    }
    if (MetaHouseFlow::IsInMetaHouse()) {
        if (_canvasGroup) _canvasGroup->SetAlpha(0);
        // Disabling the component stops OnUpdate, so no offer counts down in the meta house.
        SetEnabled(false);
        return;
    }
    if (_filledBar) {
        engine::Transform& bar = _filledBar->transform();
        // As a sibling of this object, the bar no longer inherits its parent's state, such as
        // being inactive or faded by a canvas group.
        bar.SetParent(transform().parent());
        bar.SetAsFirstSibling();
    }
    _timer = _initialDelay;
    FadeButton(0, 0, false);
}

void RewardedButtonUIHandler::OnEnable() {
    AddEvent<&RewardedButtonUIHandler::ChangeOnStoryMode>(EventName::StoryOngoing);
}

void RewardedButtonUIHandler::OnUpdate() {
    if (StoryFlag::IsStoryOngoing()) return;
    const float dt = engine::Time::deltaTime();
    if (_isRewardActive) {
        _durationLeft -= dt;
        if (_fillImage) _fillImage->SetFillAmount(_durationLeft / _duration);
        if (_durationLeft <= 0) {
            _isRewardActive = false;
            SetActiveFilledBar(false);
        }
        // Leaving here holds _timer still during a reward; the delay to the next offer resumes
        // from the same value afterwards.
        return;
    }
    _timer -= dt;
    if (_timer >= 0) return;
    _timer = kStopValue;
    StartRoutine(ShowWhenAdIsLoaded());
}

engine::Routine RewardedButtonUIHandler::ShowWhenAdIsLoaded() {
    do co_await engine::EndOfFrame();
    while (!PallaxMediationBridge::IsRewardedAdReady());
    // The next delay counts from the moment the button appears, not from a click. With the default
    // 240 seconds, an offer nobody takes comes up for another fade-in after four minutes.
    _timer = _delayAfterActivation;
    FadeButton(1, kShowSeconds, true);
}

void RewardedButtonUIHandler::OnRewardSuccess() {
    switch (_rewardType) {
        case RewardType::AutoMerge:
            InvokeEvent(EventName::AutoMergeActive, _duration);
            break;
        case RewardType::AutoBeg:
        case RewardType::FastBeg:
        case RewardType::Undefined:
            break;
        default:
            engine::Log::Warning("IMPLEMENT NEW REWARD TYPE ({})",
                                 engine::EnumToString(_rewardType));
    }
    _isRewardActive = true;
    // Must precede SetActiveFilledBar, which works out the fill from it: 20 of 20 seconds gives a
    // full bar of 1.
    _durationLeft = _duration;
    SetActiveFilledBar(true);
    FadeButton(0, kFadeSeconds, false);
}

void RewardedButtonUIHandler::SetActiveFilledBar(bool active) {
    if (!_filledBar) {
        engine::Log::Warning("_filledBar is null. RewardedButtonUIHandler, SetActiveFilledBar()");
        return;
    }
    if (!_fillImage) {
        engine::Log::Warning("_fillImage is null. RewardedButtonUIHandler, SetActiveFilledBar()");
        return;
    }
    _filledBar->gameObject().SetActive(active);
    engine::Tweens::Fade(*_filledBar, active ? 1.0f : 0.0f, kFadeSeconds);
    _fillImage->SetFillAmount(_durationLeft / _duration);
}

void RewardedButtonUIHandler::ChangeOnStoryMode(bool ongoing) {
    if (_isRewardActive) {
        if (_filledBar) engine::Tweens::Fade(*_filledBar, ongoing ? 0.0f : 1.0f, kFadeSeconds);
        return;
    }
    if (!ongoing) return;
    FadeButton(0, 0, false);
    // OnUpdate does not count during a story, so these five seconds begin when it ends. They
    // replace whatever delay was left, be it 200 seconds or 2.
    _timer = kAfterStorySeconds;
}

void RewardedButtonUIHandler::Hide(bool sendEvent, bool isInstant) {
    if (sendEvent) Analytics::LogRewardedOfferLoseIt(engine::EnumToString(_rewardType), "");
    FadeButton(0, isInstant ? 0 : kFadeSeconds, false);
}

void RewardedButtonUIHandler::OnRewardStopped() {
    _isRewardActive = false;
    SetActiveFilledBar(false);
}

void RewardedButtonUIHandler::FadeButton(float alpha, float duration, bool catchTouches) {
    if (!_canvasGroup) return;
    // Touches switch at once rather than at the end of the fade, so a button on its way out takes
    // no more clicks.
    _canvasGroup->blocksRaycasts = catchTouches;
    // A fade still running would go on writing the alpha and undo the value set below.
    engine::Tweens::Kill(engine::TweenTarget::Of(*_canvasGroup));
    if (duration <= 0)
        _canvasGroup->SetAlpha(alpha);
    else
        engine::Tweens::Fade(*_canvasGroup, alpha, duration);
}

}  // namespace game
