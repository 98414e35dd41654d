#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/framework/ScriptBase.h"

#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class InGameMarket;

// The in-game HUD hub of a level scene: the energy counter, the stats and achievements buttons
// that a story locks, the out-of-energy panel with its refills, the level-end diamond reward
// with its banner, and the market panels' buttons.
class OtherUI : public ScriptBase {
public:
    // Scene values
    engine::Ref<engine::CanvasGroup> inGameCanvasGroup;
    engine::Ref<engine::GameObject> energyUI;
    engine::Ref<engine::GameObject> outOfEnergyPanel;  // carries a canvas group and an offer
    engine::Ref<engine::GameObject> levelEndDiamondPanel;
    engine::Ref<engine::Text> diamondText;
    engine::Ref<engine::Button> statsButton;  // each button carries a canvas group
    engine::Ref<engine::Button> achievementsButton;
    engine::Ref<engine::CanvasGroup> achievementsCanvasGroup;
    engine::Ref<engine::GameObject> statOpenerTutorial;  // a hint over the stats button
    std::vector<engine::Ref<InGameMarket>> inGameMarkets;

    static constexpr int kRewardPerLevel = 5;
    static constexpr int kRewardIcons = 5;
    static constexpr int kTutorialDiamonds = 3;  // the stats hint shows above this balance

    void CheckEnergyUI();
    void CheckStatsButton(bool storyOngoing);
    void CheckAchievementsButton(bool storyOngoing);
    void CheckAchievementUI(bool storyOngoing);
    void CheckStatsButtonTutorial();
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
    engine::Routine FirstFrame();
    engine::Routine LevelEndReward();

    bool isEnergyClaimedWithAd_ = false;
};

}  // namespace game
