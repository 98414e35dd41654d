#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/framework/ScriptBase.h"
#include "game/meta/AchievementType.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class Text;
class Transform;
}  // namespace engine

namespace game {

class Achievement;
class AchievementUI;
class AchievementsTutorial;

// The quest panel: the daily and weekly rows, the quest button with its badge, the screen
// message of a completed quest and the tutorial's first steps.
class AchievementsUIController : public ScriptBase {
public:
    static constexpr float tweenDuration = 0.25f;

    // Scene values
    engine::Ref<engine::Transform> _dailyPanelParent;
    engine::Ref<engine::Transform> _weeklyPanelParent;
    engine::Ref<engine::Button> _questButton;
    engine::Ref<engine::CanvasGroup> _inGamePanel;
    engine::Ref<engine::CanvasGroup> _questPanel;
    engine::Ref<engine::Transform> _questPopup;
    engine::Ref<AchievementsTutorial> _achievementsTutorial;
    engine::Ref<engine::GameObject> _pointPanel;
    engine::Ref<engine::Text> _pointText;

    // Where every floating progress text lands: the trophy icon, once a panel is created.
    static glm::vec3 TrophyIconPos();

    void Initialize();
    void AttachAchievementAndUI(Achievement* achievement, bool instant);
    AchievementUI* GetFreeAchievementUI(int achievementIndex, AchievementPeriod period);
    AchievementUI* GetSpecifiedAchievementUI(int achievementIndex, AchievementPeriod period);
    // The row that shows exactly this achievement (a daily and a weekly one may share an index).
    AchievementUI* RowOf(const Achievement& achievement);
    bool HasKey(int achievementIndex, AchievementPeriod period);
    void UpdateUIVisual(Achievement* achievement);
    void CloseEmptyOnes();
    engine::Transform* InteractableGetButtonPos();
    int NumInteractableGetButton();
    void UpdatePointVisibility(float delay);
    void OnClickedQuestButton();
    void OnClickedExitButton();

    const std::vector<AchievementUI*>& DailyRows() const { return _dailyUI; }
    const std::vector<AchievementUI*>& WeeklyRows() const { return _weeklyUI; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;

private:
    const std::vector<AchievementUI*>* Rows(AchievementPeriod period, const char* caller);
    void OnAchievementAchieved();
    void OnPrizeCollected();
    engine::Routine FirstFrame();
    engine::Routine PointVisibility(float delay);
    bool TutorialRunning() const;
    void BuildPanel();

    engine::Ref<engine::Transform> _trophyIcon;
    std::vector<AchievementUI*> _dailyUI;  // rows are children of the panel: they die with it
    std::vector<AchievementUI*> _weeklyUI;
};

}  // namespace game
