#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/framework/ScriptBase.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Text;
}  // namespace engine

namespace game {

// The in-game HUD hub of a level scene: the energy counter, the out-of-energy panel with its
// refills, and the level-end diamond reward with its banner.
class OtherUI : public ScriptBase {
public:
    // Scene values
    engine::Ref<engine::CanvasGroup> inGameCanvasGroup;
    engine::Ref<engine::GameObject> energyUI;
    engine::Ref<engine::GameObject> outOfEnergyPanel;  // carries a canvas group and an offer
    engine::Ref<engine::GameObject> levelEndDiamondPanel;
    engine::Ref<engine::Text> diamondText;

    static constexpr int kRewardPerLevel = 5;
    static constexpr int kRewardIcons = 5;

    void CheckEnergyUI();
    void ShowOutOfEnergyPanel();
    void HideEnergyPanel(bool sendAnalyticsEvent);
    void HideEnergyPanelWithoutAnalyticsEvent();
    void EarnEnergyWithAd();
    void EarnEnergyWithGame();
    void ShowLevelEnd();

    // The energy game a roll of 0..5 picks.
    static const char* EnergyGameFor(int roll);

protected:
    void OnEnable() override;
    void OnStart() override;

private:
    engine::Routine LevelEndReward();

    bool isEnergyClaimedWithAd_ = false;
};

}  // namespace game
