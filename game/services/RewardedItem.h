#pragma once

#include "engine/core/ListenerList.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/framework/ScriptBase.h"

#include <glm/glm.hpp>

#include <string>

namespace game {

// The button behind every rewarded offer: its owner sets the placement and value, the button
// shows a rewarded advertisement through Ads and tells the outcome through its two events.
class RewardedItem : public ScriptBase {
public:
    // Scene values
    engine::Ref<engine::Button> rewardedButton;
    bool playScaleAnim = false;
    bool hideButtonAfterRwSuccess = false;
    engine::ListenerList<> onSuccessEvent;
    engine::ListenerList<> onFailedEvent;

    void InitializeRewardedItem(std::string placement, std::string rewardedValue);
    virtual void ShowRewarded();
    void OnRewardedAdCompleted(bool claimed);
    virtual void OnRewardedSuccess();
    virtual void OnRewardedFail();
    void SetInteractable(bool ready);
    // Nothing in the game calls these four.
    void HideButton(engine::Button& button);
    void ShowButton(engine::Button& button);
    // The button stops showing advertisements and the component is disabled.
    void DisableRewarded();
    void AdSafetyCheck() {}

    const std::string& Placement() const { return placement; }
    bool IsClaimed() const { return isClaimed; }

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    glm::vec3 defaultScale{1.0f};
    std::string placement;
    std::string rewardedValue;
    bool isRewardedSet = false;
    bool isClaimed = false;
};

}  // namespace game
