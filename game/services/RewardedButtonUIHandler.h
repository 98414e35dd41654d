#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/framework/ScriptBase.h"

namespace game {

// The kinds of timed reward; a member's name is its offer's placement and analytics name.
enum class RewardType { Undefined = -1, AutoBeg = 0, FastBeg = 1, AutoMerge = 2 };

// A timed rewarded offer: a button that comes into view after a delay, offers a reward, shows
// a countdown bar while the reward lasts and comes back after a longer delay. Stories freeze
// every count and hide an offer on screen.
class RewardedButtonUIHandler : public ScriptBase {
public:
    // Scene values
    RewardType _rewardType = RewardType::Undefined;
    float _duration = 20.0f;
    float _initialDelay = 30.0f;
    float _delayAfterActivation = 240.0f;
    engine::Ref<engine::Image> _fillImage;
    engine::Ref<engine::CanvasGroup> _filledBar;
    engine::Ref<engine::CanvasGroup> _canvasGroup;

    void OnRewardSuccess();
    void Hide(bool sendEvent, bool isInstant);
    void OnRewardStopped();
    // For the scene to bind; the offer does nothing on a click or a failed advertisement.
    void OnClicked() {}
    void OnRewardFailed() {}
    void ChangeOnStoryMode(bool ongoing);

    bool IsRewardActive() const { return _isRewardActive; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;

private:
    engine::Routine ShowWhenAdIsLoaded();
    void SetActiveFilledBar(bool active);
    void FadeButton(float alpha, float duration, bool catchTouches);

    bool _isRewardActive = false;
    float _timer = 0;
    float _durationLeft = 0;
};

}  // namespace game
