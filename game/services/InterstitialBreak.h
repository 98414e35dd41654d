#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/framework/ScriptBase.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

// The break before an interstitial advertisement, when the remote flag asks for it: a panel that
// praises what the player did lately in a few lines, counts "CONTINUE" down from 4 and then asks
// for the interstitial. Its counts and lines are the run's, shared by every scene's panel.
class InterstitialBreak : public ScriptBase {
public:
    enum class InterstitialBreakAchievementType {
        WithCard = 0,
        WithMerge = 1,
        WithTap = 2,
        WithAchievement = 3,
        WithTime = 4
    };
    using Line = std::pair<InterstitialBreakAchievementType, std::string>;

    // Scene values
    engine::Ref<engine::GameObject> interBreakPanel;  // carries a canvas group
    // The line slots; each slot's parent carries a canvas group.
    std::vector<engine::Ref<engine::Text>> achievementTextList;
    engine::Ref<engine::Button> closeButton;

    // The run's counts and lines.
    static int& _TotalTap();
    static int& _TotalMerge();
    static int& _TotalCardCompleted();
    static int& _TotalAchievementCompleted();
    // Unscaled seconds, advanced by every live panel.
    static float& _TotalPlayTime();
    static float& _TotalPlayTimeCheckPoint();
    // Oldest first, at most one line of each type.
    static std::vector<Line>& _TextList();

    void Initialize();
    void CheckIfActive();
    void ShowWithCardActivate();
    void ShowWithMerge();
    void ShowWithBegTap();
    void ShowWithAchievement();
    void ShowInterstitialBreakPanel();
    void HideIntersitialBreakPanel();
    static std::string GetContinueText();

    bool IsShown() const { return isShown; }

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    static void AddLine(InterstitialBreakAchievementType type, std::string_view key,
                        std::string_view defaultText, int value);
    void ShowLines();
    engine::Routine AutoHide();

    engine::Ref<engine::Text> closeText;
    bool initialized = false;
    bool isShown = false;
    engine::RoutineHandle autoHide_;
};

}  // namespace game
