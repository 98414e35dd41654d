#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/ScriptBase.h"

namespace game {

class UpgradeStepHighlight;

// One upgrade stat's button in the stats window: a click spends a stat point on one level of the
// stat; with no points left and the stat below its maximum it offers a free level for a rewarded
// advertisement; at the maximum it shows "MAX" and switches itself off.
class StatButtonBase : public ScriptBase {
public:
    // Scene values
    engine::Ref<engine::Text> buttonText;  // optional
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> stepText;
    engine::Ref<engine::Text> stepLevelText;
    engine::Ref<engine::Image> fillImage;
    int statIndex = 0;
    bool setFillByRectTransform = false;  // the bar grows by width instead of fill amount
    engine::Ref<UpgradeStepHighlight> upgradeStepHighlight;  // optional
    int _maxLevel = 40;

    bool ButtonIsPressable() const { return buttonIsPressable; }
    // Stat points are left and the button is on.
    bool IsAffordable() const;
    // The stat's saved level.
    int Level() const;

    virtual void Click();
    virtual void OnLevelUp();
    void CheckButton(const Payload& payload);
    void UpdateFillAmount(bool instant);
    void OnRewardedButtonClicked();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine MakePressable();
    void SetInteractable(bool interactable);

    engine::TweenHandle tweenFillAmount;
    engine::Ref<engine::GameObject> rewardedButton;  // the child "Unlock"
    bool buttonIsPressable = true;
};

// The luck and crowd buttons: the stat comes from statIndex like every button's.
class StatButton_Luck : public StatButtonBase {
public:
    void Click() override { StatButtonBase::Click(); }
    void OnLevelUp() override { StatButtonBase::OnLevelUp(); }
};

class StatButton_Crowd : public StatButtonBase {
public:
    void Click() override { StatButtonBase::Click(); }
    void OnLevelUp() override { StatButtonBase::OnLevelUp(); }
};

}  // namespace game
